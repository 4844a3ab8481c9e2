// The views that a "selected views" export writes, kept between runs in
// "exporttables.txt" in the Settings folder: one "True" or "False" field per view name.
#pragma once

#include <string>

#include "ListFile.h"

namespace views {

// Sets the twelve ExportTables flags from the file. A file at the older path is taken
// instead, at most once, as ListFile describes; a missing field there, or one that is not
// "True", gives False. A missing file gives twelve False flags, and so does a file that
// cannot be read or is damaged (not read whole, a view's field missing or neither "True"
// nor "False").
[[nodiscard]] ListWrite CustomViewListRead(const std::string& oldPath, const std::string& path);

// Writes the twelve flags, replacing the file; a file that holds these bytes already is left
// as it is.
void CustomViewListWrite(const std::string& path);

inline constexpr const char* kCustomViewsVersion = "SUSP CUSTOM VIEWS LIST 1.0";

}  // namespace views
