// The older suspension data files, read but never written: "DATA 4.0", the version 3
// files ("V3.61" to "V3.67B") and header-less files. They are line files without field
// names; version 3 and header-less files hold display units, converted on the way in
// with the units chosen at the time of reading.
#pragma once

#include <string>

namespace app {

// Reads an older data file into the records: the spring layout, the driveshaft flag, the
// points and, except in header-less files, ten vehicle values; everything else keeps what
// it held. Version 3 and header-less files first show the units warning when asked.
// True when read; any failure (missing file, a file that ends early, a line that holds no
// number) is raised with the values read so far left in the records.
bool DataReadOldFormat(const std::string& filePath, bool showWarning);

}  // namespace app
