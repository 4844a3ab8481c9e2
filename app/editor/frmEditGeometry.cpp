/*
 * Runs the single Suspension Properties window, a tabbed editor over the global set-up and vehicle
 * records. The constructor builds the pages, FormLoad fills them from the records, and Apply
 * gathers all the pages as text and hands them to ApplyEditorPages with callbacks for refreshing
 * the window and showing a refused field. The spring and anti-roll bar choices live in type_, from
 * which the combo boxes are redrawn, and programmatic changes block signals so that they are not
 * taken for user input. Leaving the type page commits it by itself, before any Apply. A failed
 * load leaves the window with Cancel as its way out and stops every write.
 */
#include "frmEditGeometry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>
#include <string_view>

#include "FixedCellPanes.h"
#include "GridClipboard.h"
#include "KeySelectingGrid.h"
#include "MChannels.h"
#include "MLibGUI.h"
#include "MLibHelp.h"
#include "Messages.h"
#include "ModelessWindow.h"
#include "PointsPage.h"
#include "SInitGeo.h"
#include "TravelPage.h"
#include "VehiclePage.h"
#include "frmMain.h"

namespace app {
namespace {

// The one loaded editor, or null. Load sets it before FormLoad runs, and the destructor clears it.
frmEditGeometry* gInstance = nullptr;

QString Q(const std::string& text) { return QString::fromStdString(text); }

std::string Unit(int unitType) { return engine::FundUnits(unitType).Units; }

void Fill(QComboBox& combo, const TypeList& list) {
    // Clearing, adding and selecting would each emit currentIndexChanged and start
    // TypeControlsUpdate while the list is half filled.
    const QSignalBlocker blocker(combo);
    combo.clear();
    for (const std::string& entry : list.entries) {
        combo.addItem(Q(entry));
    }
    combo.setCurrentIndex(list.selected);
    combo.setEnabled(list.enabled);
    combo.setVisible(list.visible);
}

// The caption of a box, as the travel and vehicle pages name it in their messages too.
const char* CaptionOf(std::string_view name) {
    for (const TravelBox& box : TravelBoxes()) {
        if (name == box.name) {
            return box.caption;
        }
    }
    for (const VehicleBox& box : VehicleBoxes()) {
        if (name == box.name) {
            return box.caption;
        }
    }
    return "";
}

// One labelled box with its unit label in a page's grid.
QLineEdit* AddBox(QWidget* frame, QGridLayout* grid, const char* name, const std::string& unit) {
    const char* caption = CaptionOf(name);
    // An empty QGridLayout already reports one row, so the first box of a frame lands in row 1 and
    // the next in row 2; row 0 is free for a heading.
    const int row = grid->rowCount();
    auto* box = new QLineEdit(frame);
    // The object name is the key by which Box finds this edit again, so it must match the name in
    // the travel or vehicle table.
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(90);
    grid->addWidget(new QLabel(caption, frame), row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(new QLabel(Q(unit), frame), row, 2);
    return box;
}

// Returns the frame and points grid at its new layout. Pages reuse one grid variable, so all rows
// of a frame must be added before the next call to Frame.
QGroupBox* Frame(QWidget* page, const char* caption, QGridLayout*& grid) {
    auto* frame = new QGroupBox(caption, page);
    grid = new QGridLayout(frame);
    grid->setColumnStretch(0, 1);
    return frame;
}

std::string Text(const QLineEdit* box) { return box->text().toStdString(); }

}  // namespace

frmEditGeometry* frmEditGeometry::Instance() { return gInstance; }

// Creates and fills the editor when needed but does not show it, which lets the Adjust Geometry
// window apply through an editor the user has not opened. The owner matters only on the call that
// creates it.
frmEditGeometry& frmEditGeometry::Load(QWidget* owner) {
    if (gInstance == nullptr) {
        gInstance = new frmEditGeometry(owner);
        gInstance->FormLoad();
    }
    return *gInstance;
}

void frmEditGeometry::ShowEditor(QWidget* owner) {
    frmEditGeometry& editor = Load(owner);
    editor.show();
    editor.raise();
    editor.activateWindow();
}

void frmEditGeometry::UnloadEditor() {
    if (gInstance != nullptr) {
        gInstance->Unload();
    }
}

frmEditGeometry::frmEditGeometry(QWidget* owner) : QDialog(owner) {
    setObjectName("frmEditGeometry");
    setWindowTitle("Suspension Properties");
    setModal(false);

    tabTab_ = new QTabWidget(this);
    tabTab_->setObjectName("tabTab");
    // The order of these calls sets the tab indexes. Refusals and the type-page check name pages
    // by number, so a page moved here needs its page constant changed too.
    BuildTypePage();
    BuildPointsPage();
    BuildTravelPage();
    BuildVehiclePage();
    BuildLoadCasesPage();
    BuildDescriptionPage();

    const auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Keeps a button from becoming the default one just because it has the focus.
        b->setAutoDefault(false);
        b->setDefault(false);
        return b;
    };
    cmdOK_ = button("cmdOK", "&OK");
    cmdCancel_ = button("cmdCancel", "Cancel");
    cmdApply_ = button("cmdApply", "&Apply");
    cmdHelp_ = button("cmdHelp", "&Help");
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdApply_, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdHelp_, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdOK_, cmdCancel_, cmdApply_, cmdHelp_}) {
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabTab_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected last because adding the first tab already emits currentChanged, and no page is
    // loaded at that point.
    connect(tabTab_, &QTabWidget::currentChanged, this, [this](int page) {
        // The signal tells only the page arrived at, so currentPage_ remembers the one being left.
        // It is updated before the handler runs, because a refusal in there may switch the tab
        // again and set currentPage_ itself.
        const int previous = currentPage_;
        currentPage_ = page;
        tabTab_Click(previous);
    });
}

// The owner may take the window with it.
frmEditGeometry::~frmEditGeometry() {
    // Clears the pointer only if it still refers to this window.
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

void frmEditGeometry::BuildTypePage() {
    auto* page = new QWidget(tabTab_);
    auto* layout = new QVBoxLayout(page);
    const auto combo = [page, layout](const char* name, QLabel* label) {
        layout->addWidget(label);
        auto* box = new QComboBox(page);
        box->setObjectName(name);
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        layout->addWidget(box);
        return box;
    };
    cboSpringMechanism_ = combo("cboSpringMechanism", new QLabel("Spring actuation system:", page));
    labSpringSystem_ = new QLabel("Springs:", page);
    labSpringSystem_->setObjectName("labSpringSystem");
    cboSpringSystem_ = combo("cboSpringSystem", labSpringSystem_);
    labCentreSpringSystem_ = new QLabel("Centre spring actuation system:", page);
    labCentreSpringSystem_->setObjectName("labCentreSpringSystem");
    cboCentreSpringSystem_ = combo("cboCentreSpringSystem", labCentreSpringSystem_);
    labARBSystem_ = new QLabel("Anti-roll bar system:", page);
    labARBSystem_->setObjectName("labARBSystem");
    cboARB_ = combo("cboARB", labARBSystem_);
    chkDriveshaft_ = new QCheckBox("Include driveshaft", page);
    chkDriveshaft_->setObjectName("chkDriveshaft");
    layout->addWidget(chkDriveshaft_);
    layout->addStretch();
    tabTab_->addTab(page, "&Type");

    // Each user choice rebuilds the lists below it once; the fills run signal-blocked.
    for (QComboBox* combo : {cboSpringMechanism_, cboSpringSystem_, cboARB_}) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { TypeControlsUpdate(); });
    }
    // Nothing is rebuilt from these two choices, so they are only noted in type_.
    // TypeControlsUpdate does not read them back from the widgets and relies on these slots having
    // kept them current.
    connect(cboCentreSpringSystem_, &QComboBox::currentIndexChanged, this,
            [this](int index) { type_.centreSpring.selected = index; });
    connect(chkDriveshaft_, &QCheckBox::toggled, this,
            [this](bool checked) { type_.driveshaft = checked; });
}

void frmEditGeometry::BuildPointsPage() {
    auto* page = new QWidget(tabTab_);
    auto* layout = new QVBoxLayout(page);
    grdGrid_ = new KeySelectingGrid<QTableWidget>(page);
    grdGrid_->setObjectName("grdGrid");
    grdGrid_->horizontalHeader()->hide();
    grdGrid_->verticalHeader()->hide();
    grdGrid_->setMinimumSize(420, 360);
    FixedCellPanes::Attach(*grdGrid_);
    layout->addWidget(grdGrid_);
    auto* buttons = new QHBoxLayout;
    auto* copy = new QPushButton("&Copy", page);
    copy->setObjectName("cmdCopy");
    copy->setAutoDefault(false);
    auto* paste = new QPushButton("&Paste", page);
    paste->setObjectName("cmdPaste");
    paste->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
    connect(paste, &QPushButton::clicked, this, [this] { cmdPaste_Click(); });
    buttons->addWidget(copy);
    buttons->addWidget(paste);
    buttons->addStretch();
    layout->addLayout(buttons);
    tabTab_->addTab(page, "&Static Points");
}

void frmEditGeometry::BuildTravelPage() {
    auto* page = new QWidget(tabTab_);
    auto* layout = new QVBoxLayout(page);
    const std::string length = Unit(engine::utLength);
    QGridLayout* grid = nullptr;
    QGroupBox* wheel = Frame(page, "Suspension Travel", grid);
    AddBox(wheel, grid, "txtBump", length);
    AddBox(wheel, grid, "txtDroop", length);
    AddBox(wheel, grid, "txtWheelStep", length);
    // The three boxes took rows 1 to 3, so rowCount now gives 4 for the motion type.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel("Motion type:", wheel), row, 0);
    // Both radio buttons have the frame as parent, which makes them exclusive: checking one clears
    // the other.
    optRoll_ = new QRadioButton("&Single wheel", wheel);
    optRoll_->setObjectName("optRoll");
    optHeave_ = new QRadioButton("&Axle", wheel);
    optHeave_->setObjectName("optHeave");
    auto* options = new QHBoxLayout;
    options->addWidget(optRoll_);
    options->addWidget(optHeave_);
    grid->addLayout(options, row, 1, 1, 2);
    layout->addWidget(wheel);

    QGroupBox* rack = Frame(page, "Steering Rack Travel", grid);
    AddBox(rack, grid, "txtRackTravel", length);
    AddBox(rack, grid, "txtRackStep", length);
    layout->addWidget(rack);
    layout->addStretch();
    tabTab_->addTab(page, "&Travel");
}

void frmEditGeometry::BuildVehiclePage() {
    auto* page = new QWidget(tabTab_);
    auto* layout = new QVBoxLayout(page);
    const std::string length = Unit(engine::utLength);
    const std::string rate = Unit(engine::utRate);
    QGridLayout* grid = nullptr;
    QGroupBox* chassis = Frame(page, "Chassis Details", grid);
    AddBox(chassis, grid, "txtCoGX", length);
    AddBox(chassis, grid, "txtCoGZ", length);
    AddBox(chassis, grid, "txtWheelbase", length);
    AddBox(chassis, grid, "txtTotalMass", Unit(engine::utMass));
    layout->addWidget(chassis);
    QGroupBox* rates = Frame(page, "Rates", grid);
    AddBox(rates, grid, "txtTyreStiffness", rate);
    AddBox(rates, grid, "txtLinkStiffness", rate);
    AddBox(rates, grid, "txtSpringStiffness", rate);
    AddBox(rates, grid, "txtKThirdSpring", rate);
    // The suffix is the one UnitLabel in the vehicle page's code uses, so that label and refusal
    // message name the same unit.
    AddBox(rates, grid, "txtARBRate", Unit(engine::utForce) + "/deg");
    layout->addWidget(rates);
    layout->addStretch();
    tabTab_->addTab(page, "&Vehicle");
}

void frmEditGeometry::BuildLoadCasesPage() {
    auto* page = new QWidget(tabTab_);
    auto* layout = new QVBoxLayout(page);
    const std::string force = Unit(engine::utForce);
    QGridLayout* grid = nullptr;
    QGroupBox* report = Frame(page, "Dynamics Report", grid);
    AddBox(report, grid, "txtAccel", "g");
    AddBox(report, grid, "txtBraking", "g");
    AddBox(report, grid, "txtBrakeBalance", "");
    layout->addWidget(report);
    QGroupBox* loads = Frame(page, "Link Loads", grid);
    // Takes row 0, which AddBox leaves free: the force boxes follow in rows 1 to 3 and the note in
    // row 4.
    grid->addWidget(new QLabel("Forces applied at the tyre contact patch:", loads), 0, 0, 1, 3);
    AddBox(loads, grid, "txtForceX", force);
    AddBox(loads, grid, "txtForceY", force);
    AddBox(loads, grid, "txtForceZ", force);
    auto* note = new QLabel(
        "Note: X is positive backwards so for acceleration the X direction force is negative.",
        loads);
    note->setWordWrap(true);
    grid->addWidget(note, grid->rowCount(), 0, 1, 3);
    layout->addWidget(loads);
    layout->addStretch();
    tabTab_->addTab(page, "Load Cases");
}

void frmEditGeometry::BuildDescriptionPage() {
    auto* page = new QWidget(tabTab_);
    auto* layout = new QVBoxLayout(page);
    txtDescription_ = new QPlainTextEdit(page);
    txtDescription_->setObjectName("txtDescription");
    layout->addWidget(txtDescription_);
    tabTab_->addTab(page, "Description");
}

// Searches all the pages by object name and gives null when there is no match. The loops over
// TravelBoxes and VehicleBoxes use the result directly, so each name in those tables needs an
// AddBox call on some page.
QLineEdit* frmEditGeometry::Box(const char* name) const { return findChild<QLineEdit*>(name); }

// Fills the window from the records, once, right after construction. An exception skips the pages
// still to come and leaves only Cancel; a failure in the dynamics data alone lets the points and
// the description load.
void frmEditGeometry::FormLoad() {
    adjustSize();
    RestoreFormPosition(*this, -1, -1);
    SetHelpContextId(*this, kHelpContextId);
    {
        // Without the blocker, selecting the tab could run tabTab_Click and commit a type page
        // that has not been filled.
        const QSignalBlocker blocker(tabTab_);
        tabTab_->setCurrentIndex(0);
        currentPage_ = 0;
    }
    try {
        {
            // The first fill is silent too; the dependent lists are then built by one explicit
            // call.
            const QSignalBlocker blocker(cboSpringMechanism_);
            for (const std::string& name : SpringMechanismEntries()) {
                cboSpringMechanism_->addItem(Q(name));
            }
            cboSpringMechanism_->setCurrentIndex(0);
        }
        // The lists below the mechanism are still empty here and report index -1. This pass builds
        // them for the first entry, and DataTypeGet then replaces the choices by those of the
        // record.
        TypeControlsUpdate();
        DataTypeGet();
        DataTravelGet();
        if (!DataDynamicsGet()) {
            OfferOnlyCancel();
        }
        PointsTableRefresh();
        txtDescription_->setPlainText(Q(engine::Vehicle.Description));
    } catch (const std::exception& error) {
        // Comes before the message box, so the window is already locked while the message is open.
        OfferOnlyCancel();
        halvo::ShowMessageBox(
            std::string("There was an error while loading the Edit Geometry form.\rError was: ") +
                error.what(),
            halvo::kMsgExclamation, "");
    }
}

// Pages that loading left unfilled must never be applied over the records.
void frmEditGeometry::OfferOnlyCancel() {
    // Disabling the buttons is not enough: Apply is also called by the Adjust Geometry window, and
    // changing tabs can commit the type page. Both paths test this flag.
    loadFailed_ = true;
    cmdOK_->setEnabled(false);
    cmdApply_->setEnabled(false);
}

void frmEditGeometry::Unload() { UnloadModeless(*this, gInstance, unloaded_); }

// Redraws the type page from type_. Every widget is set with its signals blocked, since a change
// here would otherwise call TypeControlsUpdate, which would read boxes not yet redrawn back into
// type_.
void frmEditGeometry::ShowType() {
    {
        const QSignalBlocker blocker(cboSpringMechanism_);
        cboSpringMechanism_->setCurrentIndex(type_.springMechanism);
    }
    Fill(*cboSpringSystem_, type_.springs);
    labSpringSystem_->setVisible(type_.springs.visible);
    Fill(*cboCentreSpringSystem_, type_.centreSpring);
    labCentreSpringSystem_->setVisible(type_.centreSpring.visible);
    Fill(*cboARB_, type_.arb);
    labARBSystem_->setVisible(type_.arb.visible);
    const QSignalBlocker blocker(chkDriveshaft_);
    chkDriveshaft_->setChecked(type_.driveshaft);
}

// Answers a user's choice: the selections are copied into type_, the dependent lists rebuilt from
// it and the widgets redrawn.
void frmEditGeometry::TypeControlsUpdate() {
    type_.springMechanism = cboSpringMechanism_->currentIndex();
    type_.springs.selected = cboSpringSystem_->currentIndex();
    type_.arb.selected = cboARB_->currentIndex();
    TypeControlsSetup();
}

void frmEditGeometry::TypeControlsSetup() {
    type_ = RebuildTypeControls(type_);
    ShowType();
}

// Drops the choices on screen and shows the set-up's own, both at load and when the user declines
// a type change.
void frmEditGeometry::DataTypeGet() {
    type_ = TypeControlsOfRecord(type_, engine::Setup);
    ShowType();
}

// Refills the whole grid, so coordinates typed but not yet applied are replaced.
void frmEditGeometry::PointsTableRefresh() {
    FillGrid(*grdGrid_, PointsGridTable());
    // The labels take the room the coordinate columns leave.
    grdGrid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
}

// Also runs after an Apply has written the travel values, so the boxes show the values as
// corrected for the sweep.
void frmEditGeometry::DataTravelGet() {
    const TravelTexts t = TravelToDisplay(engine::Setup);
    for (const TravelBox& box : TravelBoxes()) {
        Box(box.name)->setText(Q(t.*box.text));
    }
    (t.axle ? optHeave_ : optRoll_)->setChecked(true);
}

// Catches its own errors and reports them by returning false, so FormLoad can lock the window and
// still fill the remaining pages.
bool frmEditGeometry::DataDynamicsGet() {
    try {
        const VehicleTexts t = VehicleToDisplay(engine::Vehicle);
        for (const VehicleBox& box : VehicleBoxes()) {
            Box(box.name)->setText(Q(t.*box.text));
        }
        return true;
    } catch (const std::exception& error) {
        halvo::ShowMessageBox(
            std::string("There was an error while getting the dynamics data.\rError was: ") +
                error.what(),
            halvo::kMsgExclamation, "");
        return false;
    }
}

// Collects the pages as they stand, with the numbers still as text; checking and conversion come
// later, in ApplyEditorPages. The type comes from type_, which the slots keep in step with the
// widgets.
EditorPages frmEditGeometry::ReadPages() const {
    EditorPages pages;
    for (const TravelBox& box : TravelBoxes()) {
        pages.travel.*box.text = Text(Box(box.name));
    }
    pages.travel.axle = optHeave_->isChecked();
    pages.points = TableOfGrid(*grdGrid_);
    pages.type = TypeOfControls(type_);
    for (const VehicleBox& box : VehicleBoxes()) {
        pages.vehicle.*box.text = Text(Box(box.name));
    }
    pages.description = txtDescription_->toPlainText().toStdString();
    return pages;
}

ApplyOutcome frmEditGeometry::Apply() {
    // Pages that a failed load left unfilled never overwrite good data.
    if (loadFailed_) {
        // Callers see a stopped Apply, so OK does not close the window on it.
        return ApplyOutcome::Stopped;
    }
    return ApplyEditorPages(ReadPages(), ProgramRecords(), Actions());
}

// The callbacks capture this window, so they may be used only while it exists; here they are
// passed straight into a call. They refresh single pages after a write, rebuild the geometry,
// redraw the main window if there is one, and lead the user to a refused field.
EditorActions frmEditGeometry::Actions() {
    EditorActions actions;
    actions.typeWritten = [this] { PointsTableRefresh(); };
    actions.travelWritten = [this] { DataTravelGet(); };
    actions.initGeo = [] { engine::InitGeo(); };
    actions.refresh = [] {
        if (frmMain* main = MainWindow()) {
            main->RefreshGUI(true);
        }
    };
    actions.refused = [this](const FieldPlace& place) { ShowRefusedField(place); };
    return actions;
}

void frmEditGeometry::ShowRefusedField(const FieldPlace& place) {
    {
        // A normal tab change would run tabTab_Click and could commit the type page in the middle
        // of an Apply. Because the signal is blocked, currentPage_ has to be set by hand, or the
        // next tab change would name the wrong page as the one left.
        const QSignalBlocker blocker(tabTab_);
        tabTab_->setCurrentIndex(place.page);
        currentPage_ = place.page;
    }
    // A place with a box name is an edit on a page; one without is a cell of the points grid,
    // given by row and column.
    if (!place.box.empty()) {
        QLineEdit* box = Box(place.box.c_str());
        // A box turned off by a later type change must still be open to mend.
        box->setEnabled(true);
        box->setFocus();
        box->selectAll();
        return;
    }
    grdGrid_->setCurrentCell(static_cast<int>(place.row), static_cast<int>(place.column));
    grdGrid_->setFocus();
}

// Commits the type page when it is the one being left, then adapts the page now shown. Errors are
// caught here because an exception must not travel through Qt's signal delivery.
void frmEditGeometry::tabTab_Click(int previousPage) {
    try {
        // The flag is tested before LeaveTypePage is called, so after a failed load nothing is
        // committed.
        if (previousPage == kTypePage && !loadFailed_ &&
            LeaveTypePage(TypeOfControls(type_), TableOfGrid(*grdGrid_), ProgramRecords(),
                          Actions()) == TypeCommit::Declined) {
            DataTypeGet();
        }
        // The current tab is asked for again, since a refusal may have moved it. Only the
        // "&Vehicle" caption matches; "Load Cases" does not.
        if (tabTab_->tabText(tabTab_->currentIndex()).contains("Vehicle")) {
            // Read from the set-up after the commit above, so a type change just made already
            // decides whether the third spring rate can be edited. With corner springs alone the
            // box is off.
            Box("txtKThirdSpring")
                ->setEnabled(engine::Setup.ThirdSpringMechanism != engine::tsmCornerSpring);
        }
    } catch (const std::exception& error) {
        halvo::ShowMessageBox(
            std::string("There was an error while changing tabs\rError was: ") + error.what(),
            halvo::kMsgExclamation, "");
    }
}

void frmEditGeometry::cmdApply_Click() {
    (void)Apply();
    // Brings the editor back to the front whatever the outcome, after a refresh that may have
    // involved the main window.
    raise();
}

void frmEditGeometry::cmdOK_Click() {
    // A failed step leaves the window open so the user can mend the field.
    if (Apply() == ApplyOutcome::Applied) {
        Unload();
    }
}

// Closes without reading the pages, so whatever is still only typed is dropped.
void frmEditGeometry::cmdCancel_Click() { Unload(); }

void frmEditGeometry::cmdHelp_Click() { ShowHelpTopic(this, kHelpContextId); }

void frmEditGeometry::cmdCopy_Click() { GridCopy(*grdGrid_); }

void frmEditGeometry::cmdPaste_Click() { GridPaste(*grdGrid_); }

void frmEditGeometry::closeEvent(QCloseEvent* event) {
    // Takes the same way out as Cancel and does not call the base handler.
    Unload();
    event->accept();
}

// Esc must unload the editor as Cancel does; the inherited version would only hide it, with its
// typed text still in place for the next ShowEditor.
void frmEditGeometry::reject() { cmdCancel_Click(); }

}  // namespace app
