// The suspension data file: one corner (set-up, travel, vehicle data, description, load
// case and the static pickup points) as "Data 4.1" field-format text, read into and
// written from the program-wide records in internal units (mm, N, kg, N/mm).
#pragma once

#include <string>

#include "ProgramFileStream.h"
#include "SGlobals.h"

namespace app {

// The version every data file is written as.
inline constexpr const char* kDataFileVersion = "Data 4.1";

// The path a data file is written to for the one the user gave: the ending becomes "KGV",
// except that one already "kgv" in any letter case is kept. Where no file has that name
// but the folder holds one that differs from it only in the letter case of its ending,
// that file is the one written, so that no second file appears beside it; of several,
// the first in byte order (".KGV" before ".KGv" ... ".kgv").
std::string DataFileSavePath(const std::string& path);

// Reads a data file of any known version into the records: the current reader when the
// file has a SpringMechanism field, the legacy reader otherwise, which shows its units
// warning only when asked. False when a reader refused the file; errors reach the caller.
// The caller resets the records first (InitialiseData), which names the static points.
bool DataLoad(const std::string& filePath, bool showLegacyWarning);

// Reads a "Data 4.1" file. False, with the records untouched, when the file is missing or
// of another version (the stream shows the version message). Missing fields take their
// defaults; the derived set-up follows and the data becomes valid.
bool DataRead(const std::string& filePath);

// Writes the records as a "Data 4.1" file, replacing it, with the points the layout uses.
// False when the path has no file name or the stream could not write (it says why).
bool DataWrite(const std::string& filePath);

// One point field named by the point's short name: X, Y and Z in mm.
void PointWrite(views::ProgramFileStream& stream, const engine::TPointName& name,
                const engine::TPoint& point);
// A missing field or value reads as 0; a value that is text, or a number out of range,
// refuses the file at `filePath` by the point's name.
void PointRead(views::ProgramFileStream& stream, const engine::TPointName& name,
               engine::TPoint& point, const std::string& filePath);

}  // namespace app
