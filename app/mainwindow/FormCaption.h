// The main window's caption.
#pragma once

#include <cstdint>
#include <string>

namespace app {

// "Kestrune 5.4.5" while no file is open or saved; otherwise the file's title and the
// view's name follow: "Kestrune 5.4.5 - corner - [Bump & Droop Coordinates]". A view
// without a name leaves the brackets empty.
std::string FormCaption(const std::string& version, const std::string& filePath,
                        std::int32_t viewType);

// The version text: major, minor and revision joined by ".".
std::string VersionText(int major, int minor, int revision);

}  // namespace app
