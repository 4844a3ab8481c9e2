#include "MLibHelp.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <algorithm>
#include <array>
#include <vector>

#include "NumberText.h"

namespace app {
namespace {

std::string gHelpFolder;
bool gHtmlHelp = false;
QPointer<QTextBrowser> gBrowser;

const char* const kContextIdProperty = "helpContextId";

// The help window's inner size when it opens, pixels, and the share of it that it keeps
// at least when narrowed to the room beside its owner.
inline constexpr int kHelpWidth = 560;
inline constexpr int kHelpHeight = 480;
inline constexpr int kHelpShareNumerator = 3;
inline constexpr int kHelpShareDenominator = 5;

long long Area(const QRect& rect) {
    return rect.isEmpty() ? 0LL : static_cast<long long>(rect.width()) * rect.height();
}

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

QMargins FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// The frame the help window will have: as wide as that of another plain window of the
// program's (the main window), which the window system frames alike, else the owner's.
QMargins ExpectedFrame(const QWidget* owner) {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window && window != gBrowser) {
            const QMargins frame = FrameMargins(*window);
            if (!frame.isNull()) {
                return frame;
            }
        }
    }
    return owner != nullptr ? FrameMargins(*owner) : QMargins();
}

// The size the help window has when nothing narrows it: the opening size until the user
// gives it another, and the size it was last placed at, by which a size of the user's is
// told from one the placing gave it.
QSize gHelpSize;
QSize gPlacedSize;

// Beside the owner on the owner's screen. The window is placed by its frame's corner, which
// is where the window system puts the frame of a window shown for the first time.
void PlaceBeside(QTextBrowser& help, const QWidget* owner) {
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    if (!help.isVisible()) {
        gHelpSize = QSize(kHelpWidth, kHelpHeight);
    } else if (help.size() != gPlacedSize) {
        gHelpSize = help.size();
    }
    const QMargins shown = help.isVisible() ? FrameMargins(help) : QMargins();
    const QMargins frame = shown.isNull() ? ExpectedFrame(owner) : shown;
    const QRect ownerFrame =
        owner != nullptr && owner->isVisible() ? owner->frameGeometry() : QRect();
    const QRect inner = HelpWindowPlace(ownerFrame, gHelpSize, frame, screen->availableGeometry());
    help.resize(inner.size());
    help.move(inner.topLeft() - QPoint(frame.left(), frame.top()));
    gPlacedSize = inner.size();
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
    }
    // Open already, it comes to the window that asks as it would open for it: beside it,
    // not over the buttons of a dialog that the user is reading about.
    if (window != nullptr || !gBrowser->isVisible()) {
        PlaceBeside(*gBrowser, window);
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

QRect HelpWindowPlace(const QRect& ownerFrame, const QSize& size, const QMargins& frame,
                      const QRect& available) {
    const QSize full(std::min(size.width() + frame.left() + frame.right(), available.width()),
                     std::min(size.height() + frame.top() + frame.bottom(), available.height()));
    if (ownerFrame.isEmpty()) {
        QRect centred(QPoint(0, 0), full);
        centred.moveCenter(available.center());
        return centred.marginsRemoved(frame);
    }
    // The sides in the order they are tried, each with the room the area leaves there.
    enum Side { kRight, kLeft, kBelow, kAbove };
    const int room[] = {
        available.right() - ownerFrame.right(), ownerFrame.left() - available.left(),
        available.bottom() - ownerFrame.bottom(), ownerFrame.top() - available.top()};
    const auto across = [](int side) { return side == kRight || side == kLeft; };
    // The frame beside the owner, `extent` wide (right, left) or high (below, above), moved
    // wholly onto the area.
    const auto beside = [&](int side, int extent) {
        const int width = across(side) ? extent : full.width();
        const int height = across(side) ? full.height() : extent;
        const int left = side == kRight  ? ownerFrame.right() + 1
                         : side == kLeft ? ownerFrame.left() - width
                                         : ownerFrame.left();
        const int top = side == kBelow   ? ownerFrame.bottom() + 1
                        : side == kAbove ? ownerFrame.top() - height
                                         : ownerFrame.top();
        return QRect(std::clamp(left, available.left(), available.right() + 1 - width),
                     std::clamp(top, available.top(), available.bottom() + 1 - height), width,
                     height);
    };
    const auto extentOf = [&](int side) { return across(side) ? full.width() : full.height(); };
    const std::array<int, 4> sides = {kRight, kLeft, kBelow, kAbove};
    for (const int side : sides) {
        if (room[side] >= extentOf(side)) {
            return beside(side, extentOf(side)).marginsRemoved(frame);
        }
    }
    // No side holds the whole window: the side where it keeps most of itself, narrowed or
    // shortened to the room there, so long as it keeps its share.
    QRect narrowed;
    for (const int side : sides) {
        if (room[side] * kHelpShareDenominator < extentOf(side) * kHelpShareNumerator) {
            continue;
        }
        const QRect place = beside(side, room[side]);
        if (Area(place) > Area(narrowed)) {
            narrowed = place;
        }
    }
    if (!narrowed.isEmpty()) {
        return narrowed.marginsRemoved(frame);
    }
    // Over the owner, then, covering as little of it as can be; where its left and right
    // cover alike, over its left, away from the buttons that stand at its right.
    QRect least;
    long long leastCovered = -1;
    for (const int side : {kLeft, kRight, kBelow, kAbove}) {
        const QRect place = beside(side, extentOf(side));
        const long long covered = Area(place.intersected(ownerFrame));
        if (leastCovered < 0 || covered < leastCovered) {
            least = place;
            leastCovered = covered;
        }
    }
    return least.marginsRemoved(frame);
}

}  // namespace app
