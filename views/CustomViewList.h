// The views that a "selected views" export writes, kept between runs in
// "exporttables.txt" in the Settings folder: one "True" or "False" field per view name.
#pragma once

#include <string>

namespace views {

// Sets the twelve ExportTables flags from the file. A file at the older path is taken
// instead, once, and deleted. A missing file or field gives False.
void CustomViewListRead(const std::string& oldPath, const std::string& path);

// Writes the twelve flags, replacing the file; a file that holds these bytes already is left
// as it is.
void CustomViewListWrite(const std::string& path);

inline constexpr const char* kCustomViewsVersion = "SUSP CUSTOM VIEWS LIST 1.0";

}  // namespace views
