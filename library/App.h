// The library's application properties: the title its messages carry and the folder
// it was loaded from, which holds the files of the built-in self tests.
#pragma once

#include <string>
#include <string_view>

#include "Messages.h"

namespace halvo {

// Title of every message the library shows without a title of its own, and the
// application name under which the library keeps its settings.
inline constexpr std::string_view kAppTitle = "Halvocore";

// The folder holding the library file, without a trailing separator.
std::string LibraryFolder();

// Makes LibraryFolder() answer `folder` instead, so tests can keep the self-test files
// in a folder of their own; an empty text restores the real folder.
void SetLibraryFolderOverride(std::string folder);

// The self tests' folder ("self test" in the library folder) and a file in it.
std::string SelfTestFolder();
std::string SelfTestPath(std::string_view fileName);

// Shows a message of the library: the exclamation icon, an OK button and the library's
// title, unless another style is given. Returns the handler's answer.
int ShowLibraryMessage(const std::string& prompt, int style = kMsgExclamation);

}  // namespace halvo
