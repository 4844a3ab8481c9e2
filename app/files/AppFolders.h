// Where the program finds and keeps its files: its own folder (help pages, old list
// files), the per-user Settings folder, and the program's file helper.
#pragma once

#include <string>

namespace halvo {
class CFile;
}

namespace app {

// The folder of the running program. Tests set their own.
std::string ProgramFolder();
void SetProgramFolder(const std::string& folder);

// The program's own file helper, made at its first use.
const halvo::CFile& FileUtil();
// Drops the file helper; the next use makes a new one.
void ReleaseFileUtil();

// The per-user Settings folder under the XDG config folder, made with its parents; the
// program folder's Settings folder when there is no config folder to be had.
void SetupAppFolders();

}  // namespace app
