/*
 * Shows one frameless window either as a timed splash or as an About box, reusing a single
 * instance. Load disables the owner, fills in the texts, centres and shows the window, and starts
 * the timer if a time is given. Timer, key, click and message all end in Unload, whose close call
 * reaches closeEvent, where the owner is enabled again. The window object survives closing and is
 * kept for the next Load; Release destroys it.
 */
#include "frmAbout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "AboutPicture.h"
#include "AboutTexts.h"
#include "MServices.h"

namespace app {
namespace {

constexpr int kWidth = 480;
constexpr int kPictureHeight = 170;

// Holds the sole owning pointer, empty until the first Load and again after Release. Qt needs
// widgets destroyed before the QApplication, so Release has to come before the application object
// goes.
std::unique_ptr<frmAbout>& Instance() {
    static std::unique_ptr<frmAbout> instance;
    return instance;
}

// "Arial Black" and "Arial" where the machine has them, else their metric equals.
QFont AboutFont(bool title, int pointSize) {
    QFont font;
    font.setFamilies(title ? QStringList{"Arial Black", "Arial", "Liberation Sans", "DejaVu Sans"}
                           : QStringList{"Arial", "Liberation Sans", "DejaVu Sans"});
    font.setPointSize(pointSize);
    if (title) {
        font.setWeight(QFont::Black);
    }
    return font;
}

QWidget* Band(QWidget* parent, const char* name, const QColor& colour) {
    auto* band = new QWidget(parent);
    band->setObjectName(name);
    // A plain child widget does not paint its own background; this makes it fill with the Window
    // colour set below. The labels inside inherit the white text.
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(palette);
    return band;
}

}  // namespace

frmAbout::frmAbout()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool) {
    setObjectName("frmAbout");
    setWindowTitle("About");
    setFocusPolicy(Qt::StrongFocus);

    QWidget* picMainTitle = Band(this, "picMainTitle", QColor(28, 44, 76));
    labProductName_ = new QLabel(picMainTitle);
    labProductName_->setObjectName("labProductName");
    labProductName_->setFont(AboutFont(true, 24));
    lblVersion_ = new QLabel(picMainTitle);
    lblVersion_->setObjectName("lblVersion");
    lblVersion_->setFont(AboutFont(false, 12));
    labBuild_ = new QLabel(picMainTitle);
    labBuild_->setObjectName("labBuild");
    labBuild_->setFont(AboutFont(false, 9));
    auto* titleLayout = new QHBoxLayout(picMainTitle);
    titleLayout->setContentsMargins(16, 8, 16, 8);
    titleLayout->addWidget(labProductName_, 0, Qt::AlignVCenter);
    auto* numbers = new QVBoxLayout;
    numbers->addWidget(lblVersion_, 0, Qt::AlignRight);
    numbers->addWidget(labBuild_, 0, Qt::AlignRight);
    titleLayout->addStretch();
    titleLayout->addLayout(numbers);

    imgMain_ = new QLabel(this);
    imgMain_->setObjectName("imgMain");
    imgMain_->setPixmap(SuspensionCornerPicture(QSize(kWidth, kPictureHeight)));
    imgMain_->setFixedSize(kWidth, kPictureHeight);
    // QLabel has no click signal, so the mouse events on the picture are caught in eventFilter.
    imgMain_->installEventFilter(this);

    QWidget* picBottomTitle = Band(this, "picBottomTitle", QColor(28, 44, 76));
    image1_ = new QLabel(picBottomTitle);
    image1_->setObjectName("Image1");
    image1_->setPixmap(WheelEmblem(28));
    labCopyright_ = new QLabel(picBottomTitle);
    labCopyright_->setObjectName("labCopyright");
    labCopyright_->setFont(AboutFont(false, 8));
    auto* bottomLayout = new QHBoxLayout(picBottomTitle);
    bottomLayout->setContentsMargins(12, 6, 12, 6);
    bottomLayout->addWidget(image1_);
    bottomLayout->addSpacing(8);
    bottomLayout->addWidget(labCopyright_, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picMainTitle);
    layout->addWidget(imgMain_);
    layout->addWidget(picBottomTitle);
    setFixedWidth(kWidth);

    tmrTimer_ = new QTimer(this);
    // Each Load gets at most one timeout.
    tmrTimer_->setSingleShot(true);
    connect(tmrTimer_, &QTimer::timeout, this, [] { Unload(); });
}

void frmAbout::Load(int minShowTime, QWidget* owner, bool canBeDismissed) {
    std::unique_ptr<frmAbout>& instance = Instance();
    if (!instance) {
        instance.reset(new frmAbout());
    }
    frmAbout& window = *instance;
    // A message closes the window before it shows.
    SetSplashCloser([] { Unload(); });
    // Loading again for another owner must free the earlier one first, since owner_ is about to be
    // overwritten and nothing else would enable that window again.
    if (window.owner_ != nullptr && window.owner_ != owner) {
        window.owner_->setEnabled(true);
    }
    window.owner_ = owner;
    // Must be set before FormLoad, which picks the cursor from it.
    window.canBeDismissed_ = canBeDismissed;
    if (owner != nullptr) {
        owner->setEnabled(false);
    }
    window.FormLoad();
    // The size is settled after the texts are in and before centring, which uses the window's own
    // rectangle.
    window.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window.move(screen->availableGeometry().center() - window.rect().center());
    }
    window.show();
    window.raise();
    if (canBeDismissed) {
        // A window manager may leave a frameless tool window inactive when it shows: a key
        // would then go to the disabled owner. The splash takes no keys and leaves it be.
        window.activateWindow();
        window.setFocus(Qt::ActiveWindowFocusReason);
    }
    // Drops time left from an earlier Load. Otherwise an About box opened 500 ms into a 2000 ms
    // splash would close by itself 1500 ms later.
    window.tmrTimer_->stop();
    if (minShowTime > 0) {
        window.tmrTimer_->start(minShowTime);
    }
}

void frmAbout::FormLoad() {
    // Set before the window is visible, so an Unload from here on finds it; closeEvent clears it.
    showing_ = true;
    const AboutTexts texts = ProgramAboutTexts();
    labProductName_->setText(QString::fromStdString(texts.productName));
    lblVersion_->setText(QString::fromStdString(texts.version));
    labBuild_->setText(QString::fromStdString(texts.build));
    labCopyright_->setText(QString::fromStdString(texts.copyright));
    if (canBeDismissed_) {
        imgMain_->setCursor(Qt::PointingHandCursor);
    } else {
        imgMain_->unsetCursor();
    }
}

void frmAbout::Unload() {
    frmAbout* window = Current();
    if (window == nullptr) {
        return;
    }
    // The object is not deleted on closing, so the pointer in Instance stays good.
    window->close();
}

bool frmAbout::IsShowing() { return Instance() != nullptr && Instance()->showing_; }

frmAbout* frmAbout::Current() { return IsShowing() ? Instance().get() : nullptr; }

void frmAbout::Release() {
    // Closing comes first because deleting a widget sends no close event, and the owner would stay
    // disabled.
    Unload();
    Instance().reset();
}

void frmAbout::ReleaseOwner() {
    if (owner_ != nullptr) {
        owner_->setEnabled(true);
    }
    owner_ = nullptr;
}

void frmAbout::closeEvent(QCloseEvent* event) {
    tmrTimer_->stop();
    // Copied before ReleaseOwner clears the member. A QPointer turns null when its widget is
    // destroyed, hence the test further down.
    const QPointer<QWidget> owner = owner_;
    // Read before the owner is enabled, while this window's own state still tells whether it had
    // the keyboard. If another window was active, the focus is left there.
    const bool hadKeyboard = isActiveWindow();
    ReleaseOwner();
    // The keyboard goes back to the owner, which a window manager need not do for a window
    // that was disabled.
    if (hadKeyboard && owner != nullptr) {
        owner->activateWindow();
    }
    showing_ = false;
    event->accept();
}

// Any key counts as a click on the picture, so keys do nothing while the splash shows.
void frmAbout::keyPressEvent(QKeyEvent*) { imgMain_Click(); }

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgMain_) {
        if (event->type() == QEvent::MouseButtonRelease) {
            imgMain_Click();
            // True ends the handling here, so the label does not see the event.
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            imgMain_DblClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmAbout::imgMain_Click() {
    if (canBeDismissed_) {
        Unload();
    }
}

// Unlike a single click, this does not look at canBeDismissed_, so a double click on the picture
// closes the splash too.
void frmAbout::imgMain_DblClick() { Unload(); }

}  // namespace app
