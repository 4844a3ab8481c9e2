// What a batch run may write to and with which variable, checked before anything opens:
// an output that would block the run (a pipe), could never become a file (a folder) or
// would overwrite the data file being read is refused with its reason.
#pragma once

#include <cstdint>
#include <string>

namespace app {

// The text of the refusal of an output path, or empty when the path can take the export.
std::string OutputPathRefusal(const std::string& inputPath, const std::string& outputPath);

// Whether the value is an export variable: rack travel or wheel travel.
bool IsExportVariable(std::int32_t variable);

}  // namespace app
