/*
 * Translates between unit labels and radio buttons. DisplayOptions ticks the buttons that match
 * the current labels, Choices reads the ticks back, and ApplyOptions turns them into labels and
 * then updates what depends on the units. Clicking a radio button changes nothing outside the
 * dialog; the labels are written when OK runs ApplyOptions. A group may have no button ticked,
 * when the current label matches none of them, and the code has to cope with that in both
 * directions.
 */
#include "frmOptions.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "MLibGUI.h"
#include "MLibHelp.h"
#include "ModalDialog.h"
#include "SGlobals.h"
#include "SInitGeo.h"
#include "ShellServices.h"
#include "frmMain.h"

namespace app {
namespace {

// The frame must already have a layout, as those made by Frame() do. It is also the button's
// parent, which makes the buttons of one frame exclude one another and leaves the other frames
// alone.
QRadioButton* Option(QGroupBox* frame, const char* name, const char* caption) {
    auto* option = new QRadioButton(QString::fromUtf8(caption), frame);
    option->setObjectName(name);
    frame->layout()->addWidget(option);
    return option;
}

QGroupBox* Frame(QWidget* parent, const char* name, const char* caption) {
    auto* frame = new QGroupBox(QString::fromUtf8(caption), parent);
    frame->setObjectName(name);
    // The layout installs itself on the frame, which then owns it; Option() fetches it from there.
    new QVBoxLayout(frame);
    return frame;
}

// Buttons of a group without any ticked: a label the dialog does not offer.
void ClearGroup(std::initializer_list<QRadioButton*> options) {
    for (QRadioButton* option : options) {
        // Qt ignores an attempt to untick the ticked button of an exclusive group. Exclusion is
        // therefore lifted for the change and put back afterwards.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

}  // namespace

frmOptions::frmOptions(QWidget* owner) : QDialog(owner) {
    setObjectName("frmOptions");
    setWindowTitle("Options");

    tabMain_ = new QTabWidget(this);
    tabMain_->setObjectName("tabMain");
    auto* units = new QWidget(tabMain_);
    tabMain_->addTab(units, "Units");

    QGroupBox* fraFrame = Frame(units, "fraFrame", "Displacement");
    optin_ = Option(fraFrame, "optin", "in");
    optmm_ = Option(fraFrame, "optmm", "mm");
    QGroupBox* frame1 = Frame(units, "Frame1", "Mass and Force");
    optMassKg_ = Option(frame1, "optMassKg", "kg");
    optMasslbs_ = Option(frame1, "optMasslbs", "lb");
    QGroupBox* fraRate = Frame(units, "fraRate", "Spring Rate");
    optKgmm_ = Option(fraRate, "optKgmm", "kg/mm");
    optNmm_ = Option(fraRate, "optNmm", "N/mm");
    optLbsin_ = Option(fraRate, "optLbsin", "lb/in");

    // Displacement and spring rate side by side, mass and force below displacement.
    auto* grid = new QGridLayout(units);
    grid->addWidget(fraFrame, 0, 0);
    // Spans both rows, and the top alignment keeps the frame at its own height instead of
    // stretching it.
    grid->addWidget(fraRate, 0, 1, 2, 1, Qt::AlignTop);
    grid->addWidget(frame1, 1, 0);
    grid->setColumnMinimumWidth(0, 140);
    grid->setColumnMinimumWidth(1, 140);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Buttons join the row as they are made, so the order of the calls below is the order on
    // screen.
    const auto button = [this, buttons](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* ok = button("cmdOK", "OK");
    QPushButton* cancel = button("cmdCancel", "Cancel");
    QPushButton* help = button("cmdHelp", "&Help");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(help, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabMain_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    adjustSize();
    RestoreFormPosition(*this, -1, -1);
    SetHelpContextId(*this, kHelpContextId);
    DisplayOptions();
}

void frmOptions::ShowModal(QWidget* owner) {
    frmOptions dialog(owner);
    ExecModal(dialog);
}

void frmOptions::DisplayOptions() {
    const UnitChoices choices = ChoicesFromLabels(CurrentUnitLabels());
    // Without this an old tick could survive. If mm was ticked and the label now matches neither
    // length, both setChecked(false) calls below would leave mm ticked.
    ClearGroup({optin_, optmm_, optMassKg_, optMasslbs_, optKgmm_, optNmm_, optLbsin_});
    optin_->setChecked(choices.length == LengthChoice::Inch);
    optmm_->setChecked(choices.length == LengthChoice::Millimetre);
    optMassKg_->setChecked(choices.mass == MassChoice::Kilogram);
    optMasslbs_->setChecked(choices.mass == MassChoice::Pound);
    optKgmm_->setChecked(choices.rate == RateChoice::KilogramPerMillimetre);
    optNmm_->setChecked(choices.rate == RateChoice::NewtonPerMillimetre);
    optLbsin_->setChecked(choices.rate == RateChoice::PoundPerInch);
}

UnitChoices frmOptions::Choices() const {
    // A group with no tick leaves its member at the value UnitChoices starts with. Within a group
    // the order of the tests does not matter, as at most one button is ticked.
    UnitChoices choices;
    if (optin_->isChecked()) {
        choices.length = LengthChoice::Inch;
    } else if (optmm_->isChecked()) {
        choices.length = LengthChoice::Millimetre;
    }
    if (optMassKg_->isChecked()) {
        choices.mass = MassChoice::Kilogram;
    } else if (optMasslbs_->isChecked()) {
        choices.mass = MassChoice::Pound;
    }
    if (optLbsin_->isChecked()) {
        choices.rate = RateChoice::PoundPerInch;
    } else if (optKgmm_->isChecked()) {
        choices.rate = RateChoice::KilogramPerMillimetre;
    } else if (optNmm_->isChecked()) {
        choices.rate = RateChoice::NewtonPerMillimetre;
    }
    return choices;
}

void frmOptions::ApplyOptions() {
    // The current labels go in beside the choices, because a group without a tick names no unit of
    // its own.
    SetUnitLabels(LabelsFromChoices(Choices(), CurrentUnitLabels()));
    Services().InitialiseChannels();
    engine::InitGeo();
    // Marks the results as out of date before the main window is refreshed. The refresh comes last
    // so that it meets the new labels, channels and geometry together.
    engine::Setup.Calculated = false;
    // Without a main window the records still change and just the redisplay is left out.
    if (frmMain* main = MainWindow()) {
        main->RefreshGUI(false);
    }
}

void frmOptions::cmdOK_Click() {
    ApplyOptions();
    // Done here and not in ApplyOptions, so code that calls ApplyOptions directly does not reset
    // the edit dialog. It follows the new labels, so the reset already finds them in place.
    if (frmMain* main = MainWindow()) {
        main->ResetEditDialog();
    }
    accept();
}

void frmOptions::cmdCancel_Click() { reject(); }

void frmOptions::cmdHelp_Click() { ShowHelpTopic(this, kHelpContextId); }

void frmOptions::done(int result) {
    // Runs on OK and on Cancel, since both end in done(), and before the base class hides the
    // window.
    SaveFormPosition(*this, false);
    QDialog::done(result);
}

}  // namespace app
