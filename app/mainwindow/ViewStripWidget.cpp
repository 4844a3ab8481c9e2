/*
 * Puts the strip's rules on screen as Qt controls and turns a choice in them into a write to
 * Settings.ViewState and a request for a redisplay. The main window's refresh calls
 * SetupViewControls, which fills the lists silently, places and shows the controls and then
 * selects entries, and these selections run the same handlers as a click. During that refresh the
 * handlers still write the view state, but their own refresh request returns at once. After a
 * user's choice the rebuilt list selects the same text again, and the remembered text stops its
 * handler there. Arrow keys come in through ArrowKeyDown and change the lists along the same path.
 */
#include "ViewStripWidget.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

#include "MLibGUI.h"
#include "SGlobals.h"

namespace app {

using engine::Settings;
using engine::Setup;
using engine::Susp;

namespace {

constexpr int kRowHeight = 22;  // pixels; the boxes stand in two rows
// 2 * 22 + 4 = 48 pixels: the rows start at 2 and 24, which leaves 2 pixels free above the first
// and below the second.
constexpr int kStripHeight = 2 * kRowHeight + 4;

// Integer division: a remainder smaller than one pixel is dropped.
int Pixels(int twips) { return twips / kTwipsPerPixel; }
int Twips(int pixels) { return pixels * kTwipsPerPixel; }

QLabel* Label(QWidget* parent, const char* name, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    return label;
}

QComboBox* List(QWidget* parent, const char* name, const char* toolTip) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setToolTip(QString::fromUtf8(toolTip));
    // Longer lists scroll instead of opening to their full length.
    list->setMaxVisibleItems(20);
    return list;
}

// The two arrow signs that tell which keys step the list beside them.
QFrame* ArrowFrame(QWidget* parent, const char* name, const char* first, const char* second) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (const char* sign : {first, second}) {
        auto* label = new QLabel(QString::fromUtf8(sign), frame);
        // The four arrow labels of the strip share this name, so a search by name must start from
        // the frame.
        label->setObjectName("labArrow");
        layout->addWidget(label);
    }
    return frame;
}

// Empty while nothing is selected; this text is what the handlers compare with the remembered one.
std::string TextOf(const QComboBox* list) { return list->currentText().toStdString(); }

}  // namespace

// Both callbacks are called without a test for emptiness, so the caller must pass callable ones.
// The child controls are parented to the strip, and Qt deletes them with it.
ViewStripWidget::ViewStripWidget(QWidget* parent, std::function<void(bool)> refresh,
                                 std::function<bool()> refreshing)
    : QWidget(parent), refresh_(std::move(refresh)), refreshing_(std::move(refreshing)) {
    setObjectName("picComboContainer");
    labType_ = Label(this, "labType", "");
    cboType_ = List(this, "cboType", "");
    labWheel_ = Label(this, "labWheel", "Wheel travel :");
    cboWheel_ = List(this, "cboWheel", "Use Up/Down arrow keys");
    fraUpDown_ = ArrowFrame(this, "fraUpDown", "\u2191", "\u2193");
    labRack_ = Label(this, "labRack", "Rack travel:");
    cboRack_ = List(this, "cboRack", "Use Left/Right arrow keys");
    fraLeftRight_ = ArrowFrame(this, "fraLeftRight", "\u2190", "\u2192");
    chk3dDrawAxes_ = new QCheckBox("Draw &Axes", this);
    chk3dDrawAxes_->setObjectName("chk3dDrawAxes");
    chk3dAutoScale_ = new QCheckBox("Auto&Scale", this);
    chk3dAutoScale_->setObjectName("chk3dAutoScale");
    // The caption names the travel that is held and the object name the one that varies: "Fix rack
    // travel" makes wheel travel the view variable, and the other button the reverse.
    optWheel_ = new QRadioButton("Fix &rack travel", this);
    optWheel_->setObjectName("optWheel");
    optRack_ = new QRadioButton("Fix &wheel travel", this);
    optRack_->setObjectName("optRack");
    // A child hidden explicitly stays hidden when its parent is shown, so the strip is blank until
    // SetupViewControls shows what the view needs.
    for (int c = 0; c < kStripControlCount; ++c) {
        Control(static_cast<StripControl>(c))->hide();
    }
    resize(Pixels(50), kStripHeight);

    // currentIndexChanged also fires when code changes the index. Select relies on that to report
    // like a click, and Fill has to block it.
    connect(cboType_, &QComboBox::currentIndexChanged, this, [this] { cboType_Click(); });
    connect(cboWheel_, &QComboBox::currentIndexChanged, this, [this] { cboWheel_Click(); });
    connect(cboRack_, &QComboBox::currentIndexChanged, this, [this] { cboRack_Click(); });
    // Switching between the two option buttons toggles both, one on and one off; reacting to the
    // one turned on gives a single redisplay per switch.
    connect(optRack_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            optRack_Click();
        }
    });
    connect(optWheel_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            optWheel_Click();
        }
    });
    const auto connectFlag = [this](QCheckBox* box, bool& flag) {
        // The inner capture of `flag` refers to the Settings field itself, not to the parameter of
        // connectFlag, so it stays valid after connectFlag returns. toggled also fires on
        // setChecked when the state changes, so setting a box from code writes the flag and asks
        // for a redisplay too.
        connect(box, &QCheckBox::toggled, this, [this, &flag](bool ticked) {
            flag = ticked;
            refresh_(false);
        });
    };
    connectFlag(chk3dDrawAxes_, Settings.ViewState.DrawAxes);
    connectFlag(chk3dAutoScale_, Settings.ViewState.ThreeDAutoScale);
}

int ViewStripWidget::StripHeight() { return kStripHeight; }

// Callers run through 0 to kStripControlCount - 1 and use the result without a null test, so a new
// enumerator needs both a case here and a matching count.
QWidget* ViewStripWidget::Control(StripControl control) const {
    switch (control) {
        case StripControl::labType:
            return labType_;
        case StripControl::cboType:
            return cboType_;
        case StripControl::labWheel:
            return labWheel_;
        case StripControl::cboWheel:
            return cboWheel_;
        case StripControl::fraUpDown:
            return fraUpDown_;
        case StripControl::labRack:
            return labRack_;
        case StripControl::cboRack:
            return cboRack_;
        case StripControl::fraLeftRight:
            return fraLeftRight_;
        case StripControl::chk3dDrawAxes:
            return chk3dDrawAxes_;
        case StripControl::chk3dAutoScale:
            return chk3dAutoScale_;
        case StripControl::optRack:
            return optRack_;
        case StripControl::optWheel:
            return optWheel_;
    }
    return nullptr;
}

// Measures size hints rather than current widths, because the controls may still be hidden or
// sized for the previous view. The hint of labType depends on its caption, so the caption must be
// set before this is called. labTypeLeft keeps its default.
StripMetrics ViewStripWidget::Metrics() const {
    StripMetrics metrics;
    metrics.labType = Twips(labType_->sizeHint().width());
    metrics.labWheel = Twips(labWheel_->sizeHint().width());
    metrics.labRack = Twips(labRack_->sizeHint().width());
    // One width serves both frames, the wider of the two, so neither is cut off.
    metrics.arrowFrame =
        Twips(std::max(fraUpDown_->sizeHint().width(), fraLeftRight_->sizeHint().width()));
    metrics.checkBoxes =
        Twips(std::max(chk3dDrawAxes_->sizeHint().width(), chk3dAutoScale_->sizeHint().width()));
    metrics.optionButtons =
        Twips(std::max(optRack_->sizeHint().width(), optWheel_->sizeHint().width()));
    return metrics;
}

void ViewStripWidget::Fill(QComboBox* list, const std::vector<std::string>& texts,
                           const std::vector<std::int32_t>& data) {
    // Lives to the end of the function, so it also covers the reset to -1 below.
    const QSignalBlocker blocker(list);
    list->clear();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // An entry beyond the end of `data` gets an empty QVariant; the travel lists pass no data,
        // so all their entries do.
        list->addItem(QString::fromStdString(texts[i]),
                      i < data.size() ? QVariant(data[i]) : QVariant());
    }
    // Adding to an empty combo box makes entry 0 current. Without this reset a later selection of
    // entry 0 would be no index change, and its handler would not run.
    list->setCurrentIndex(-1);
}

// A position outside the list, such as the -1 given for an empty one, is ignored. Selecting the
// entry that is already current emits nothing.
void ViewStripWidget::Select(QComboBox* list, int position) {
    if (position >= 0 && position < list->count()) {
        list->setCurrentIndex(position);
    }
}

void ViewStripWidget::SetupViewControls(std::int32_t viewType, std::int32_t viewSubType,
                                        std::int32_t viewVariable, std::int16_t wheelIdx,
                                        std::int16_t rackIdx) {
    // Starts from nothing shown, because the previous view may have used other controls; a view
    // that is not laid out leaves it that way.
    for (int c = 0; c < kStripControlCount; ++c) {
        Control(static_cast<StripControl>(c))->hide();
    }
    const StripLists lists = BuildStripLists(viewType, Setup, Susp);
    Fill(cboType_, lists.type, lists.typeData);
    Fill(cboWheel_, lists.wheel);
    Fill(cboRack_, lists.rack);
    // Has to come before Metrics below, which measures the caption.
    labType_->setText(QString::fromStdString(lists.typeCaption));
    // A long channel name stays readable in the open list.
    cboType_->view()->setMinimumWidth(cboType_->view()->sizeHintForColumn(0) + 24);

    const StripVisibility visibility = StripVisibilityFor(viewType, viewVariable);
    if (!visibility.laidOut) {
        return;
    }
    const StripLayout layout = LayOutStrip(visibility, Metrics());
    // A list taller than the strip is cut to its height; otherwise it is centred, so one of 24
    // pixels starts at (48 - 24) / 2 = 12.
    const int listHeight = std::min(cboWheel_->sizeHint().height(), kStripHeight);
    const int listTop = (kStripHeight - listHeight) / 2;
    for (int c = 0; c < kStripControlCount; ++c) {
        const auto control = static_cast<StripControl>(c);
        if (!visibility.Shows(control)) {
            continue;
        }
        QWidget* widget = Control(control);
        const StripPlace& place = layout.Of(control);
        int top = listTop;
        int height = listHeight;
        // These pairs share a column: Draw Axes stands above AutoScale, and "Fix rack travel"
        // above "Fix wheel travel".
        if (control == StripControl::chk3dDrawAxes || control == StripControl::optWheel) {
            top = 2;
            height = kRowHeight;
        } else if (control == StripControl::chk3dAutoScale || control == StripControl::optRack) {
            top = 2 + kRowHeight;
            height = kRowHeight;
        }
        widget->setGeometry(Pixels(place.left), top, Pixels(place.width), height);
        widget->show();
    }
    resize(Pixels(layout.width), kStripHeight);

    // The shown position and sub type; each selection reports as a click does.
    if (visibility.Shows(StripControl::cboWheel)) {
        // An index without an entry selects the first one, and the handler can then write that
        // position back to the view state. The parameter is a copy, so this write does not change
        // it.
        Select(cboWheel_, WheelPositionOf(wheelIdx, cboWheel_->count()));
    }
    if (visibility.Shows(StripControl::cboRack)) {
        Select(cboRack_, RackPositionOf(rackIdx, cboRack_->count()));
    }
    if (viewType == engine::vtLinkLoads || viewType == engine::vtPlot) {
        Select(cboType_, TypePositionOf(viewType, viewSubType, cboType_->count()));
    }
    // A window that is not shown (a batch run) takes no focus.
    if (window()->isVisible()) {
        // The last call wins: the focus ends on the rack list if it shows, else on the wheel list,
        // else on the type list.
        for (QComboBox* list : {cboType_, cboWheel_, cboRack_}) {
            if (list->isEnabled() && list->isVisibleTo(this)) {
                list->setFocus();
            }
        }
    }
    if (Settings.ViewState.ViewVariable == engine::vvRackTravel) {
        // If this turns the button on, optRack_Click writes the value already held, and no
        // redisplay follows while a refresh is running. Another view variable leaves both buttons
        // as they are.
        optRack_->setChecked(true);
    } else if (Settings.ViewState.ViewVariable == engine::vvWheelTravel) {
        optWheel_->setChecked(true);
    }
}

void ViewStripWidget::cboWheel_Click() {
    // The redisplay below rebuilds this list and selects the same text again; this test ends that
    // second run.
    if (!memory_.Changed(StripList::Wheel, TextOf(cboWheel_))) {
        return;
    }
    SelectWheelPosition(cboWheel_->currentIndex(), Settings.ViewState);
    refresh_(false);
    // Must follow the refresh: the rebuild gives the focus to the rack list when both show, and
    // further Up and Down keys should go on stepping this list.
    cboWheel_->setFocus();
}

void ViewStripWidget::cboRack_Click() {
    if (!memory_.Changed(StripList::Rack, TextOf(cboRack_))) {
        return;
    }
    // The count is needed because the list starts with the last rack state, so a position is
    // turned back into an index from the end.
    SelectRackPosition(cboRack_->currentIndex(), cboRack_->count(), Settings.ViewState);
    refresh_(false);
    cboRack_->setFocus();
}

void ViewStripWidget::cboType_Click() {
    if (!memory_.Changed(StripList::Type, TextOf(cboType_))) {
        return;
    }
    const int position = cboType_->currentIndex();
    // With no selection the position is -1, and 0 stands in for the entry's value.
    SelectTypePosition(position, position >= 0 ? cboType_->itemData(position).toInt() : 0,
                       Settings.ViewState);
    refresh_(false);
}

void ViewStripWidget::optRack_Click() {
    Settings.ViewState.ViewVariable = engine::vvRackTravel;
    // The view variable is written in either case; during a refresh just the request for another
    // one is left out.
    if (!refreshing_()) {
        refresh_(false);
    }
}

void ViewStripWidget::optWheel_Click() {
    // Mirror of optRack_Click, with wheel travel as the variable and rack travel held.
    Settings.ViewState.ViewVariable = engine::vvWheelTravel;
    if (!refreshing_()) {
        refresh_(false);
    }
}

// The result goes back through the main window's event filter, where true keeps the key from the
// focused control. Keys other than the four arrows return false at once.
bool ViewStripWidget::ArrowKeyDown(int key, const QWidget* focus) {
    ArrowKey arrow{};
    switch (key) {
        case Qt::Key_Up:
            arrow = ArrowKey::Up;
            break;
        case Qt::Key_Down:
            arrow = ArrowKey::Down;
            break;
        case Qt::Key_Left:
            arrow = ArrowKey::Left;
            break;
        case Qt::Key_Right:
            arrow = ArrowKey::Right;
            break;
        default:
            return false;
    }
    // If `focus` is null or some other control, both focus arguments are false. isVisibleTo asks
    // whether a list would show inside the strip, whatever the state of the strip itself.
    const ArrowKeyAction action =
        ArrowKeyActionFor(arrow, focus == cboWheel_, focus == cboRack_,
                          cboWheel_->isVisibleTo(this), cboRack_->isVisibleTo(this));
    if (action.focusWheel) {
        cboWheel_->setFocus();
    }
    if (action.focusRack) {
        cboRack_->setFocus();
    }
    // The lists step here rather than by themselves: a closed list would not step on
    // Left and Right, and would wrap on none of them.
    if (action.stepWheel != 0) {
        // At an end of the list the stepped position equals the current one: from entry 4 of 5, a
        // step down stays on 4. Select then emits nothing and no redisplay runs, yet the key
        // counts as used.
        Select(cboWheel_,
               SteppedPosition(cboWheel_->currentIndex(), cboWheel_->count(), action.stepWheel));
        return true;
    }
    if (action.stepRack != 0) {
        Select(cboRack_,
               SteppedPosition(cboRack_->currentIndex(), cboRack_->count(), action.stepRack));
        return true;
    }
    // Reached when no list steps, for instance when the key just moved the focus.
    return action.swallow;
}

}  // namespace app
