// The file dialog of every Open, Save and export command: the callers' filters
// ("description|pattern|...") turned into Qt's and the chosen one back into a 1-based
// index, the chosen path split into title and extension. The dialog itself runs
// through a presenter that tests replace, so that no modal dialog runs there. Beside it,
// the folder dialog that the library's folder picker shows in this program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CFile.h"

class QWidget;

namespace app {

enum EFileDialogMode : std::int32_t {
    fdmOpen = 1,
    fdmSave = 2,
    fdmSaveAs = 3,
};

// The Qt filters of a "description|pattern|..." list, one per pair. Each pattern also
// matches its upper-case spelling ("*.kgv" matches "*.KGV"), as the files of other
// systems are named, and "*.*" matches every file, names without a dot included.
std::vector<std::string> QtFilters(const std::string& filter);

// The extension of a file title: the text after its last "."; empty without one.
std::string TitleExtension(const std::string& title);

// The file a save writes for the path chosen in its dialog.
using WrittenPath = std::function<std::string(const std::string& chosenPath)>;

struct FileDialogRequest {
    EFileDialogMode mode = fdmOpen;
    std::string title;  // "Open", "Save" or "Save As"
    std::vector<std::string> filters;
    std::string initialFolder;
    std::string fileName;
    // A save's question before replacing a file is about this file; empty, the chosen one.
    WrittenPath writtenPath;
};

struct FileDialogAnswer {
    std::string path;     // empty when cancelled
    int filterIndex = 1;  // 1-based
};

using FileDialogPresenter =
    std::function<FileDialogAnswer(QWidget* owner, const FileDialogRequest&)>;

// Installs the presenter (the default shows a QFileDialog, its columns whole, at the size
// the user last gave a file dialog in this run; save boxes ask before replacing the file
// that will be written, and keep showing when the answer is No) and returns the previous
// one.
FileDialogPresenter SetFileDialogPresenter(FileDialogPresenter presenter);

// Forgets the sizes the file dialogs took in this run, so that the next one opens as the
// run's first did; for tests.
void ForgetFileDialogSizes();

// True with the chosen path, its title (name without folder) in fileName, its
// extension and the chosen filter's index; false on cancel, the outputs unchanged. A
// save that writes another file than the chosen one says which through `writtenPath`.
bool GetFileName(QWidget* owner, EFileDialogMode mode, const std::string& filter,
                 const std::string& initialFolder, std::string& path, std::string& fileName,
                 std::string& extension, bool silent, std::int32_t& filterIndex,
                 const WrittenPath& writtenPath = {});

// The handle by which the library's calls name a window, and the window of a handle
// (null when no window has it).
std::int32_t WindowHandle(QWidget& window);
QWidget* WindowOfHandle(std::int32_t handle);

// The library's folder picker in this program: Qt's folder dialog, modal, owned by the
// window of the handle, with the title text as its caption, opening at the folder it is
// given; true with the chosen folder, false when cancelled. Start-up installs it into
// the library (halvo::InstallFolderPicker) unless the run has no windows.
halvo::FolderPicker QtFolderPicker();

}  // namespace app
