#include "MLibHelp.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include "NumberText.h"

namespace app {
namespace {

std::string gHelpFolder;
bool gHtmlHelp = false;
QPointer<QTextBrowser> gBrowser;

const char* const kContextIdProperty = "helpContextId";

// The window whose topic F1 opens when pressed on this widget: the nearest one up the
// parents that carries a context id, looking past a popup (an open list of a combo box)
// to the window that owns it but not past any other window.
QWidget* HelpWindowOf(QWidget* widget) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (HelpContextId(*w) != 0) {
            return w;
        }
        if (w->isWindow() && w->windowType() != Qt::Popup) {
            return nullptr;
        }
    }
    return nullptr;
}

// F1 for every window at once: it sees the key before the control with the focus does,
// so no control types it or acts on it.
class HelpKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
            return false;
        }
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) {
            return false;
        }
        QWidget* window = HelpWindowOf(static_cast<QWidget*>(watched));
        if (window == nullptr) {
            return false;
        }
        ShowHelpTopic(window, HelpContextId(*window));
        return true;
    }
};

QPointer<HelpKey> gHelpKey;

void ShowPage(QWidget* owner, const std::string& path) {
    if (path.empty() || !QFileInfo::exists(QString::fromStdString(path))) {
        return;
    }
    if (gBrowser.isNull()) {
        gBrowser = new QTextBrowser(owner);
        gBrowser->setObjectName("frmHelp");
        gBrowser->setWindowFlag(Qt::Window);
        gBrowser->setAttribute(Qt::WA_DeleteOnClose);
        gBrowser->setWindowTitle("Kestrune Help");
        gBrowser->setOpenLinks(true);
        gBrowser->resize(560, 480);
    } else if (gBrowser->parentWidget() != owner) {
        // A modal dialog blocks every window but its own: the help it asks for must be
        // one of them, or its links, scroll bar and close box would wait for the dialog.
        const QPoint place = gBrowser->pos();
        gBrowser->setParent(owner, gBrowser->windowFlags());
        gBrowser->move(place);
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

void InstallHelpKey() {
    if (gHelpKey.isNull() && qApp != nullptr) {
        gHelpKey = new HelpKey(qApp);
        qApp->installEventFilter(gHelpKey);
    }
}

void SetHelpContextId(QWidget& window, int contextId) {
    window.setProperty(kContextIdProperty, contextId);
}

int HelpContextId(const QWidget& window) { return window.property(kContextIdProperty).toInt(); }

QWidget* HelpWindow() { return gBrowser.data(); }

}  // namespace app
