#include "MLibHelp.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <vector>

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

// The windows that asked for the help window while it was open, the last its owner. A
// window leaves the list when the program hides it (closing, or a dialog ending) or it
// goes; minimising it is the window system's hiding and keeps it in. The list ends with
// the help window.
class Owners : public QObject {
public:
    using QObject::QObject;

    QWidget* Current() {
        Drop([](const QWidget*) { return false; });
        return list_.empty() ? nullptr : list_.back().data();
    }

    void Take(QWidget* window) {
        Drop([window](const QWidget* w) { return w == window; });
        if (window == nullptr) {
            return;
        }
        list_.emplace_back(window);
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, this, [this](QObject* gone) { Left(gone); });
    }

    void Clear() {
        Drop([](const QWidget*) { return true; });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            Left(watched);
        }
        return false;
    }

private:
    // Drops the windows already gone and those `leaves` names.
    template <typename Leaves>
    void Drop(Leaves leaves) {
        for (auto at = list_.begin(); at != list_.end();) {
            QWidget* window = at->data();
            if (window != nullptr && !leaves(window)) {
                ++at;
                continue;
            }
            if (window != nullptr) {
                window->removeEventFilter(this);
                disconnect(window, nullptr, this, nullptr);
            }
            at = list_.erase(at);
        }
    }

    // The help window goes back to the window that had it before, and goes at once with
    // the last window that asked for it, as a window of that one's would.
    void Left(const QObject* window) {
        Drop([window](const QWidget* w) { return w == window; });
        if (list_.empty()) {
            delete gBrowser.data();
        }
    }

    std::vector<QPointer<QWidget>> list_;
};

QPointer<Owners> gOwners;

Owners& OwnersOfHelp() {
    if (gOwners.isNull()) {
        gOwners = new Owners(qApp);
    }
    return *gOwners;
}

void ShowPage(QWidget* owner, const std::string& path) {
    if (path.empty() || !QFileInfo::exists(QString::fromStdString(path))) {
        return;
    }
    QWidget* window = owner != nullptr ? owner->window() : nullptr;
    if (gBrowser.isNull()) {
        gBrowser = new QTextBrowser;
        gBrowser->setObjectName("frmHelp");
        gBrowser->setWindowFlag(Qt::Window);
        gBrowser->setAttribute(Qt::WA_DeleteOnClose);
        // Left open, it never keeps the program running once its windows have closed.
        gBrowser->setAttribute(Qt::WA_QuitOnClose, false);
        gBrowser->setWindowTitle("Kestrune Help");
        gBrowser->setOpenLinks(true);
        QObject::connect(gBrowser, &QObject::destroyed, &OwnersOfHelp(), &Owners::Clear);
        gBrowser->resize(560, 480);
    }
    OwnersOfHelp().Take(window);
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

QWidget* HelpOwner() { return gBrowser.isNull() ? nullptr : OwnersOfHelp().Current(); }

}  // namespace app
