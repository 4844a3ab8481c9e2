/*
 * Runs the single, non-modal ride height window: it shows the current height, takes a target and
 * hands both to ApplyRideHeight. ShowAdjust creates and loads the window on first use and
 * afterwards only brings it forward. Apply supplies the engine, editor and main-window steps as
 * callbacks and acts on the outcome that comes back. OK, Cancel, Esc and the window's close button
 * all end in Unload.
 */
#include "frmAdjust.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "MChannels.h"
#include "MLibGUI.h"
#include "MLibHelp.h"
#include "ModelessWindow.h"
#include "RideHeightAdjustment.h"
#include "SCalcs.h"
#include "SetupNames.h"
#include "frmEditGeometry.h"
#include "frmMain.h"

namespace app {
namespace {

// The one loaded window, or null. ShowAdjust sets it and the destructor clears it, so a window
// destroyed together with its owner leaves no dangling pointer.
frmAdjust* gInstance = nullptr;

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

frmAdjust* frmAdjust::Instance() { return gInstance; }

void frmAdjust::ShowAdjust(QWidget* owner) {
    if (gInstance == nullptr) {
        gInstance = new frmAdjust(owner);
        gInstance->FormLoad();
    }
    gInstance->show();
    gInstance->raise();
    gInstance->activateWindow();
}

void frmAdjust::UnloadAdjust() {
    if (gInstance != nullptr) {
        gInstance->Unload();
    }
}

frmAdjust::~frmAdjust() {
    // Only the registered window may clear the pointer; another instance must not be forgotten by
    // mistake.
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

frmAdjust::frmAdjust(QWidget* owner) : QDialog(owner), owner_(owner) {
    setObjectName("frmAdjust");
    setWindowTitle("Adjust Geometry");
    setModal(false);

    auto* frame = new QGroupBox("Static Ride Height", this);
    auto* grid = new QGridLayout(frame);
    const QString length = Q(engine::FundUnits(engine::utLength).Units);
    labRefRH_ = new QLabel(frame);
    labRefRH_->setObjectName("labRefRH");
    txtTargetRH_ = new QLineEdit(frame);
    txtTargetRH_->setObjectName("txtTargetRH");
    labDifference_ = new QLabel(frame);
    labDifference_->setObjectName("labDifference");
    int row = 0;
    for (auto [caption, value] : {std::pair<const char*, QWidget*>{"Current:", labRefRH_},
                                  {"Target:", txtTargetRH_},
                                  {"Difference:", labDifference_}}) {
        grid->addWidget(new QLabel(caption, frame), row, 0);
        grid->addWidget(value, row, 1);
        grid->addWidget(new QLabel(length, frame), row, 2);
        ++row;
    }
    for (QLabel* label : {labRefRH_, labDifference_}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMinimumWidth(90);
    }
    txtTargetRH_->setAlignment(Qt::AlignRight);
    // The loop has used rows 0 to 2, so row is now 3 and the check box spans all three columns
    // below them.
    chkAdjustRHByPushRodLength_ = new QCheckBox("Adjust using push rod length", frame);
    chkAdjustRHByPushRodLength_->setObjectName("chkAdjustRHByPushRodLength");
    grid->addWidget(chkAdjustRHByPushRodLength_, row, 0, 1, 3);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // A push button in a dialog is auto-default unless told otherwise and would take the
        // default role from Apply when it gets the focus.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* ok = button("cmdOK", "&OK");
    QPushButton* cancel = button("cmdCancel", "Cancel");
    QPushButton* apply = button("cmdApply", "&Apply");
    QPushButton* help = button("cmdHelp", "&Help");
    apply->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(apply, &QPushButton::clicked, this, [this] { (void)cmdApply_Click(); });
    connect(help, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(txtTargetRH_, &QLineEdit::textChanged, this, [this] { UpdateDifference(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmAdjust::FormLoad() {
    adjustSize();
    RestoreFormPosition(*this, -1, -1);
    SetHelpContextId(*this, kHelpContextId);
    // ShowValues sets the check mark from the set-up; what follows changes only the caption or
    // whether the box can be used.
    ShowValues();
    // With a spring mechanism the caption names its actuator; without one there is no actuator
    // length to adjust, so the choice is disabled.
    if (engine::Setup.SpringMechanism != engine::smNone) {
        chkAdjustRHByPushRodLength_->setText(
            Q("Adjust using " + engine::ActuatorName() + " length"));
    } else {
        chkAdjustRHByPushRodLength_->setEnabled(false);
    }
}

void frmAdjust::ShowValues() {
    chkAdjustRHByPushRodLength_->setChecked(engine::Setup.AdjustRHByPushRodLength);
    const QString reference =
        Q(engine::ValueToDisplay(engine::StaticPoints()(engine::ptRHM).Z, engine::utLength));
    labRefRH_->setText(reference);
    txtTargetRH_->setText(reference);
    // Setting the target to the text it already holds emits no textChanged, as after an Apply that
    // reached the typed target exactly. The difference would then still be the one against the old
    // height, so it is worked out here as well.
    UpdateDifference();
}

void frmAdjust::UpdateDifference() {
    labDifference_->setText(Q(RideHeightDifferenceText(labRefRH_->text().toStdString(),
                                                       txtTargetRH_->text().toStdString())));
}

AdjustOutcome frmAdjust::cmdApply_Click() {
    RideHeightActions actions;
    actions.adjust = [](double change, std::string& status) {
        return engine::AdjustRideHeight(change, status);
    };
    // Load creates the editor without showing it, so Apply also works while the editor is closed.
    actions.pushIntoEditor = [this] { frmEditGeometry::Load(owner_).PointsTableRefresh(); };
    actions.applyEditor = [this] { return frmEditGeometry::Load(owner_).Apply(); };
    actions.redisplay = [] {
        if (frmMain* main = MainWindow()) {
            main->RefreshGUI(false);
        }
    };
    // The displayed texts go in, not the record's numbers, and the outcome decides what the window
    // does next.
    const AdjustOutcome outcome = ApplyRideHeight(ReadValues(), ProgramRecords(), actions);
    // The design height has moved, so both height boxes are read again. After a refusal the typed
    // text is kept and selected for correction; other outcomes leave the boxes alone.
    if (outcome == AdjustOutcome::Adjusted) {
        ShowValues();
    } else if (outcome == AdjustOutcome::Refused) {
        txtTargetRH_->setFocus();
        txtTargetRH_->selectAll();
    }
    return outcome;
}

RideHeightValues frmAdjust::ReadValues() const {
    return {labRefRH_->text().toStdString(), txtTargetRH_->text().toStdString(),
            chkAdjustRHByPushRodLength_->isChecked()};
}

void frmAdjust::cmdOK_Click() {
    // A target to mend keeps the dialog open.
    if (cmdApply_Click() == AdjustOutcome::Refused) {
        return;
    }
    Unload();
}

void frmAdjust::cmdCancel_Click() { Unload(); }

void frmAdjust::cmdHelp_Click() { ShowHelpTopic(this, kHelpContextId); }

void frmAdjust::Unload() { UnloadModeless(*this, gInstance, unloaded_); }

void frmAdjust::closeEvent(QCloseEvent* event) {
    // The base handler is not called, as Unload already does the closing work.
    Unload();
    event->accept();
}

// Esc arrives here; the inherited version would merely hide the dialog and leave it loaded.
void frmAdjust::reject() { cmdCancel_Click(); }

}  // namespace app
