/*
 * Builds help page paths from the folder given to SetHelpFile and shows them in a text browser
 * that is reused while it is open. Both Show functions pass a path to ShowPage, which ignores an
 * empty path, as they get before a folder is set, and one that does not exist.
 */
#include "MLibHelp.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include "NumberText.h"

namespace app {
namespace {

std::string gHelpFolder;
bool gHtmlHelp = false;
// Closing the window deletes it, which sets this pointer to null, so the next ShowPage makes a new
// one.
QPointer<QTextBrowser> gBrowser;

void ShowPage(QWidget* owner, const std::string& path) {
    if (path.empty() || !QFileInfo::exists(QString::fromStdString(path))) {
        return;
    }
    if (gBrowser.isNull()) {
        gBrowser = new QTextBrowser(owner);
        gBrowser->setObjectName("frmHelp");
        // Keeps the browser a window of its own although it has a parent.
        gBrowser->setWindowFlag(Qt::Window);
        gBrowser->setAttribute(Qt::WA_DeleteOnClose);
        gBrowser->setWindowTitle("Kestrune Help");
        gBrowser->setOpenLinks(true);
        gBrowser->resize(560, 480);
    }
    gBrowser->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    gBrowser->show();
    gBrowser->raise();
}

}  // namespace

void SetHelpFile(const std::string& helpFolder, bool htmlHelp) {
    gHelpFolder = helpFolder;
    gHtmlHelp = htmlHelp;
}

std::string HelpTopicPath(int contextId) {
    if (gHelpFolder.empty()) {
        return {};
    }
    return gHelpFolder + "/" + halvo::GeneralText(contextId) + ".html";
}

std::string HelpContentsPath() {
    return gHelpFolder.empty() ? std::string() : gHelpFolder + "/index.html";
}

void ShowHelpContents(QWidget* owner) { ShowPage(owner, HelpContentsPath()); }

void ShowHelpTopic(QWidget* owner, int contextId) { ShowPage(owner, HelpTopicPath(contextId)); }

QWidget* HelpWindow() { return gBrowser.data(); }

}  // namespace app
