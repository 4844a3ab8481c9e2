#include "FileDialog.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMessageBox>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QTreeView>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "Error.h"
#include "Messages.h"
#include "ModalDialog.h"
#include "TextParts.h"

namespace app {
namespace {

// The size the file dialogs open at for the rest of the run: one the user gave a file
// dialog, else the one the columns last widened a dialog to.
QSize gUserSize;
QSize gFittedSize;

// Tells the user's sizes of a showing file dialog from the program's. The program notes
// the size the dialog shows at and each it widens it to; a resize to any other is the
// user's, and once the user has given one every resize is. The window system may still
// report a size the program gave before a later one, so every one noted counts.
class GivenSizes final : public QObject {
public:
    explicit GivenSizes(QWidget& dialog) : QObject(&dialog), dialog_(dialog) {
        dialog.installEventFilter(this);
    }

    // A showing dialog hears of its new size before resize returns, and takes it within
    // its limits: the size noted is the one it took.
    void Resize(const QSize& size) {
        resizing_ = true;
        dialog_.resize(size);
        resizing_ = false;
        sizes_.push_back(dialog_.size());
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            sizes_ = {dialog_.size()};
        } else if (event->type() == QEvent::Resize && dialog_.isVisible() && !resizing_) {
            const QSize size = static_cast<const QResizeEvent*>(event)->size();
            if (gUserSize.isValid() ||
                std::find(sizes_.begin(), sizes_.end(), size) == sizes_.end()) {
                gUserSize = size;
            }
        }
        return false;
    }

private:
    QWidget& dialog_;
    std::vector<QSize> sizes_;
    bool resizing_ = false;
};

// Widens the columns after the name to their widest text, heading included, and, unless
// the user gave the dialog its size, the dialog so far that the list shows them all,
// within the available area of its screen. Qt's own dialog sizes these columns for short
// English texts, which cuts the sizes, types and dates it then shows.
void FitColumns(QFileDialog& dialog, GivenSizes& given) {
    auto* list = dialog.findChild<QTreeView*>("treeView");
    if (list == nullptr) {
        return;  // the platform's own dialog
    }
    QHeaderView& header = *list->header();
    const QAbstractItemView& rows = *list;
    int needed = header.sectionSize(0) + 2 * list->frameWidth() +
                 list->verticalScrollBar()->sizeHint().width();
    for (int c = 1; c < header.count(); ++c) {
        if (header.isSectionHidden(c)) {
            continue;
        }
        const int widest = std::max(header.sectionSizeHint(c), rows.sizeHintForColumn(c));
        if (header.sectionSize(c) < widest) {
            header.resizeSection(c, widest);
        }
        needed += header.sectionSize(c);
    }
    const int missing = needed - list->width();
    if (gUserSize.isValid() || missing <= 0) {
        return;
    }
    // Widened about its middle, wholly on the area.
    const QScreen* screen = dialog.screen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : dialog.frameGeometry();
    const QRect frame = dialog.frameGeometry();
    const int width = std::min(frame.width() + missing, area.width());
    const int left = std::clamp(frame.left() - (width - frame.width()) / 2, area.left(),
                                area.right() + 1 - width);
    given.Resize({dialog.width() + width - frame.width(), dialog.height()});
    dialog.move(left, frame.top());
    gFittedSize = dialog.size();
}

// Qt's file dialog, whose save box, for a chosen path that writes another file, asks its
// question about the file written, and only when that file is there. A folder or ".."
// chosen is gone into by Qt's own accept.
class ProgramFileDialog final : public QFileDialog {
public:
    ProgramFileDialog(QWidget* owner, const FileDialogRequest& request)
        : QFileDialog(owner, QString::fromStdString(request.title),
                      QString::fromStdString(request.initialFolder)),
          writtenPath_(request.mode == fdmOpen ? WrittenPath() : request.writtenPath) {
        if (writtenPath_) {
            setOption(DontConfirmOverwrite, true);
            // The platform's own dialog has closed by the time a No would keep it open.
            setOption(DontUseNativeDialog, true);
        }
    }

    void accept() override {
        const QStringList chosen = selectedFiles();
        if (writtenPath_ && !chosen.isEmpty() && !QFileInfo(chosen.front()).isDir()) {
            const QFileInfo written(
                QString::fromStdString(writtenPath_(chosen.front().toStdString())));
            // Qt's own question, in its words, title, buttons and default; asked only of a
            // file, since a folder or a pipe in its place is not replaced but said by the save.
            if (written.isFile() &&
                QMessageBox::warning(
                    this, windowTitle(),
                    QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                        .arg(written.fileName()),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    WrittenPath writtenPath_;
};

FileDialogAnswer ShowQtDialog(QWidget* owner, const FileDialogRequest& request) {
    ProgramFileDialog dialog(owner, request);
    QStringList filters;
    for (const std::string& f : request.filters) {
        filters << QString::fromStdString(f);
    }
    dialog.setNameFilters(filters);
    dialog.selectFile(QString::fromStdString(request.fileName));
    if (request.mode == fdmOpen) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (gUserSize.isValid()) {
        dialog.resize(gUserSize);
    } else if (gFittedSize.isValid()) {
        dialog.resize(gFittedSize);
    }
    auto* given = new GivenSizes(dialog);
    // Each folder the list shows is fitted once its files are in.
    if (auto* files = dialog.findChild<QFileSystemModel*>()) {
        QObject::connect(files, &QFileSystemModel::directoryLoaded, &dialog,
                         [&dialog, given] { FitColumns(dialog, *given); });
    }
    const int result = ExecModal(dialog);
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    FileDialogAnswer answer;
    answer.path = dialog.selectedFiles().front().toStdString();
    answer.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (answer.filterIndex < 1) {
        answer.filterIndex = 1;
    }
    return answer;
}

FileDialogPresenter& Presenter() {
    static FileDialogPresenter presenter = ShowQtDialog;
    return presenter;
}

}  // namespace

std::int32_t WindowHandle(QWidget& window) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(window.winId()));
}

QWidget* WindowOfHandle(std::int32_t handle) {
    if (handle == 0) {
        return nullptr;
    }
    return QWidget::find(static_cast<WId>(static_cast<std::uint32_t>(handle)));
}

halvo::FolderPicker QtFolderPicker() {
    return [](std::int32_t ownerWindow, const std::string& titleText, std::string& folder) {
        QFileDialog dialog(WindowOfHandle(ownerWindow), QString::fromStdString(titleText),
                           QString::fromStdString(folder));
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return false;
        }
        folder = dialog.selectedFiles().front().toStdString();
        return true;
    };
}

std::vector<std::string> QtFilters(const std::string& filter) {
    const std::vector<std::string> parts = halvo::SplitText(filter, '|');
    std::vector<std::string> filters;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string description = halvo::TrimBlanks(parts[i]);
        // Qt reads the patterns from the description's last parentheses.
        const std::size_t open = description.rfind('(');
        if (open != std::string::npos && description.back() == ')') {
            description = halvo::TrimBlanks(description.substr(0, open));
        }
        std::string patterns;
        for (const std::string& piece : halvo::SplitText(parts[i + 1], ';')) {
            std::string pattern = halvo::TrimBlanks(piece);
            if (pattern.empty()) {
                continue;
            }
            // "*.*" means every file to the callers; here it would leave out names
            // without a dot.
            if (pattern == "*.*") {
                pattern = "*";
            }
            patterns += (patterns.empty() ? "" : " ") + pattern;
            if (halvo::UpperAscii(pattern) != pattern) {
                patterns += " " + halvo::UpperAscii(pattern);
            }
        }
        filters.push_back(description + " (" + patterns + ")");
    }
    return filters;
}

std::string TitleExtension(const std::string& title) {
    const std::size_t dot = title.rfind('.');
    return dot == std::string::npos ? std::string() : title.substr(dot + 1);
}

FileDialogPresenter SetFileDialogPresenter(FileDialogPresenter presenter) {
    FileDialogPresenter previous = std::move(Presenter());
    Presenter() = presenter ? std::move(presenter) : FileDialogPresenter(ShowQtDialog);
    return previous;
}

void ForgetFileDialogSizes() {
    gUserSize = {};
    gFittedSize = {};
}

bool GetFileName(QWidget* owner, EFileDialogMode mode, const std::string& filter,
                 const std::string& initialFolder, std::string& path, std::string& fileName,
                 std::string& extension, bool silent, std::int32_t& filterIndex,
                 const WrittenPath& writtenPath) {
    try {
        FileDialogRequest request;
        request.mode = mode;
        request.title = mode == fdmOpen ? "Open" : (mode == fdmSave ? "Save" : "Save As");
        request.filters = QtFilters(filter);
        request.initialFolder = initialFolder;
        request.fileName = fileName;
        request.writtenPath = writtenPath;
        const FileDialogAnswer answer = Presenter()(owner, request);
        if (answer.path.empty()) {
            return false;
        }
        path = answer.path;
        fileName = answer.path.substr(answer.path.find_last_of("/\\") + 1);  // npos + 1 == 0
        extension = TitleExtension(fileName);
        filterIndex = answer.filterIndex;
        return true;
    } catch (const halvo::Error& error) {
        if (!silent) {
            halvo::ShowMessageBox("There was an error getting the file name.\r\n\r\nError was: " +
                                      error.Description(),
                                  halvo::kMsgExclamation, "");
        }
        return false;
    }
}

}  // namespace app
