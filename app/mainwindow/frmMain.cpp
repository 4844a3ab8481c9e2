/*
 * Runs the main window: it builds menus, panes and toolbar, sends commands to the services and
 * file procedures, and redisplays the current view. Commands change the shared Setup and Settings
 * and then call RefreshGUI, which updates the view state, picks the pane, rebuilds the selector
 * strip, fills the pane and sets the menus, toolbar and caption. One flag keeps refreshes from
 * nesting, as the strip asks for a new one while it is being rebuilt. Keys reach the window
 * through an application-wide event filter, F5 through shortcuts. The constructor builds menus and
 * panes, while BuildToolbar is a separate call; until it has run, the refresh finds no buttons and
 * skips them.
 */
#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <exception>
#include <functional>

#include "AppFolders.h"
#include "CFile.h"
#include "CMousePointer.h"
#include "Error.h"
#include "FileCommands.h"
#include "FileDialog.h"
#include "FixedCellPanes.h"
#include "FormCaption.h"
#include "GridClipboard.h"
#include "KeySelectingGrid.h"
#include "MData.h"
#include "MDisplay.h"
#include "MExport.h"
#include "MLibGUI.h"
#include "MLibHelp.h"
#include "MServices.h"
#include "Messages.h"
#include "PicturePane.h"
#include "PlotChart.h"
#include "RefreshRules.h"
#include "ResultGridModel.h"
#include "SGlobals.h"
#include "ShellServices.h"
#include "ToolbarPictures.h"
#include "ViewStripWidget.h"

namespace app {

using engine::Settings;
using engine::Setup;

namespace {

// The main window while it lives, which MSusp makes and owns.
frmMain* gLivingMainWindow = nullptr;

const char* const kDataFileFilter = "KGV files (*.kgv)|*.kgv| All files (*.*)|*.*";
// The order of the two entries matters: mnuFExportToSorvanta_Click picks the file version from the
// position, 1 for 2.2 and 2 for 1.1.
const char* const kSorvantaFilter =
    "Sorvanta SuspVariable SUSPVAR 2.2 files (*.svr)|*.svr|"
    "Sorvanta SuspVariable SUSPVAR 1.1 files (*.svr)|*.svr";

// The handlers of the file commands go on with the next step when one fails; the file
// procedures report their own failures.
void Step(const std::function<void()>& step) {
    // A failure caught here does not reach the Command wrapper around the handler, so it brings up
    // no message box.
    try {
        step();
    } catch (const std::exception&) {
        // Skipped on purpose: the next step runs.
    }
}

// A command reached from a menu, the toolbar or a key. The procedures it calls report
// their own failures; one that none reported is shown here instead of ending the program.
template <typename Handler>
auto Command(Handler handler) {
    // The handler is copied into the returned function, so it outlives this call. Catching here
    // also matters to Qt, which does not support exceptions leaving a slot.
    return [handler] {
        try {
            handler();
        } catch (const std::exception& error) {
            halvo::ShowMessageBox(
                "There was an error while carrying out the command.\r\rError was: " +
                    DescriptionOf(error),
                halvo::kMsgExclamation, "");
        }
    };
}

}  // namespace

// The order counts: the menus must exist before the recent files are listed, because
// ShowRecentFile writes into their items, and the panes before the event filter goes in, because
// the filter hands keys to the strip.
frmMain::frmMain() {
    setObjectName(kMainWindowSection);
    resize(kMainWindowBuiltWidth, kMainWindowBuiltHeight);
    BuildMenus();
    BuildPanes();

    mMRUFiles_ = std::make_unique<CMRUFileList>();
    mMRUFiles_->Initialise(kRecentFileCount, "");
    mMRUFiles_->ListFiles(std::bind_front(&frmMain::ShowRecentFile, this));

    // A shortcut matches its modifiers exactly, so plain F5 and Ctrl+F5 need one each; both end in
    // FormKeyDown, which tells them apart.
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this,
            Command([this] { FormKeyDown(Qt::Key_F5, Qt::NoModifier); }));
    auto* ctrlF5 = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F5), this);
    connect(ctrlF5, &QShortcut::activated, this,
            Command([this] { FormKeyDown(Qt::Key_F5, Qt::ControlModifier); }));
    // Installed on the application, not on this window, so it sees a key before the focused
    // control does. Qt drops the filter when the window is destroyed.
    qApp->installEventFilter(this);
    gLivingMainWindow = this;
}

frmMain::~frmMain() {
    // Clears the pointer just when it still names this window; a window constructed later has
    // already put itself there.
    if (gLivingMainWindow == this) {
        gLivingMainWindow = nullptr;
    }
}

// Null until a constructor has finished and again once that window is destroyed, so callers must
// test it.
frmMain* MainWindow() { return gLivingMainWindow; }

// Records the action under its name for MenuAction. A repeated name would replace the earlier
// entry, and state updates would then miss the first action.
QAction* frmMain::AddMenuAction(QMenu* menu, const char* name, const char* caption,
                                const QKeySequence& shortcut) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(name);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
    }
    menuActions_[name] = action;
    return action;
}

void frmMain::BuildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    connect(AddMenuAction(file, "mnuFNew", "&New", QKeySequence(Qt::CTRL | Qt::Key_N)),
            &QAction::triggered, this, Command([this] { mnuFNew_Click(); }));
    connect(AddMenuAction(file, "mnuFOpen", "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, Command([this] { mnuFOpen_Click(); }));
    connect(AddMenuAction(file, "mnuFSave", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, Command([this] { mnuFSave_Click(); }));
    connect(AddMenuAction(file, "mnuFSaveAs", "Save &As..."), &QAction::triggered, this,
            Command([this] { mnuFSaveAs_Click(); }));
    file->addSeparator();
    mnuFExport_ = file->addMenu("&Export");
    // Registers the sub-menu's own entry, so UpdateMenuStates can reach it by name like the items
    // inside.
    menuActions_["mnuFExport"] = mnuFExport_->menuAction();
    connect(AddMenuAction(mnuFExport_, "mnuFExportToSorvanta", "To &Sorvanta Component..."),
            &QAction::triggered, this, Command([this] { mnuFExportToSorvanta_Click(); }));
    connect(AddMenuAction(mnuFExport_, "mnuFExportCustom", "&Results...",
                          QKeySequence(Qt::CTRL | Qt::Key_E)),
            &QAction::triggered, this, Command([this] { mnuFExportCustom_Click(); }));
    connect(AddMenuAction(mnuFExport_, "mnuFExportDXF", "&DXF Geometry..."), &QAction::triggered,
            this, Command([this] { mnuFExportDXF_Click(); }));
    file->addSeparator();
    connect(AddMenuAction(file, "mnuFPrint", "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, this, Command([this] { mnuFPrint_Click(); }));
    // The recent files sit between two separators that show even while the list is empty.
    file->setSeparatorsCollapsible(false);
    // Slots 0 and 5 hold the separators, so slots 1 to 4 carry the same numbers as the recent
    // files. The loop's limit has to agree with kRecentFileCount, which ShowRecentFile uses as its
    // upper bound.
    mnuFMRU_[0] = file->addSeparator();
    for (int i = 1; i <= 4; ++i) {
        QAction* item = file->addAction(QString());
        item->setObjectName(QString("mnuFMRU%1").arg(i));
        // Hidden until ShowRecentFile gives it a caption.
        item->setVisible(false);
        connect(item, &QAction::triggered, this, Command([this, i] { mnuFMRU_Click(i); }));
        mnuFMRU_[static_cast<std::size_t>(i)] = item;
    }
    mnuFMRU_[5] = file->addSeparator();
    connect(AddMenuAction(file, "mnuFExit", "E&xit"), &QAction::triggered, this,
            Command([this] { mnuFExit_Click(); }));

    QMenu* edit = menuBar()->addMenu("&Edit");
    connect(AddMenuAction(edit, "mnuSCopy", "Copy", QKeySequence(Qt::CTRL | Qt::Key_C)),
            &QAction::triggered, this, Command([this] { mnuSCopy_Click(); }));
    edit->addSeparator();
    connect(AddMenuAction(edit, "mnuSEditGeometry", "&Suspension Properties..."),
            &QAction::triggered, this, Command([this] { mnuSEditGeometry_Click(); }));
    connect(AddMenuAction(edit, "mnuSAdjust", "Adjust Geometry..."), &QAction::triggered, this,
            Command([this] { mnuSAdjust_Click(); }));

    QMenu* view = menuBar()->addMenu("&View");
    // Separators take up an index too. The menu slots, the click argument and
    // menuStates_.viewEntries thus share one numbering with ViewMenuEntries.
    for (int i = 0; i < kViewMenuCount; ++i) {
        const ViewMenuEntry& entry = ViewMenuEntries()[static_cast<std::size_t>(i)];
        QAction* action = nullptr;
        if (entry.viewType == engine::vtNone) {
            action = view->addSeparator();
        } else {
            action = view->addAction(QString::fromUtf8(entry.caption));
            action->setCheckable(true);
            connect(action, &QAction::triggered, this, Command([this, i] { mnuVTable_Click(i); }));
        }
        action->setObjectName(QString("mnuVTable%1").arg(i));
        mnuVTable_[static_cast<std::size_t>(i)] = action;
    }

    QMenu* tools = menuBar()->addMenu("&Tools");
    connect(AddMenuAction(tools, "mnuTOptions", "&Options..."), &QAction::triggered, this,
            Command([this] { mnuTOptions_Click(); }));
    connect(AddMenuAction(tools, "mnuTDefineCustom", "Define Custom Table..."), &QAction::triggered,
            this, Command([this] { mnuTDefineCustom_Click(); }));

    QMenu* help = menuBar()->addMenu("&Help");
    connect(AddMenuAction(help, "mnuHContents", "Kestrune &Help Topics", QKeySequence(Qt::Key_F1)),
            &QAction::triggered, this, Command([this] { mnuHContents_Click(); }));
    help->addSeparator();
    connect(AddMenuAction(help, "mnuHSub", "&About..."), &QAction::triggered, this,
            Command([this] { mnuHSub_Click(); }));
}

// The panes are plain children of the client area without a Qt layout; LayOut places them by hand.
// The strip gets two callbacks into this window: one asks for a refresh, the other reads
// refreshing_ at the time of the call.
void frmMain::BuildPanes() {
    auto* client = new QWidget(this);
    setCentralWidget(client);

    picComboContainer_ = new ViewStripWidget(
        client, [this](bool showStaticIndices) { RefreshGUI(showStaticIndices); },
        [this] { return refreshing_; });

    grdDisplay_ = new KeySelectingGrid<QTableView>(client);
    grdModel_ = new ResultGridModel(grdDisplay_);
    grdDisplay_->setModel(grdModel_);
    grdDisplay_->setObjectName("grdDisplay");
    grdDisplay_->horizontalHeader()->hide();
    grdDisplay_->verticalHeader()->hide();
    grdDisplay_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FixedCellPanes::Attach(*grdDisplay_);

    chtChart_ = new PlotChartView(client);
    chtChart_->setObjectName("chtChart");

    picResults_ = new PicturePane(client);
    picResults_->setObjectName("picResults");
    // The text belongs to the picture pane, which serves both reports and the 3-D view; RefreshGUI
    // therefore clears text and drawing together.
    picResultsText_ = picResults_->Text();
}

void frmMain::BuildToolbar() {
    tlbToolbar_ = addToolBar("Toolbar");
    tlbToolbar_->setObjectName("tlbToolbar");
    tlbToolbar_->setMovable(false);
    tlbToolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const ToolbarEntry& entry : ToolbarEntries()) {
        // A copy of its own, which the click handler below captures by value, so the handler does
        // not depend on the entry.
        const std::string key = entry.key;
        // An empty key marks a separator; it gets no action and no place in toolbarActions_.
        if (key.empty()) {
            tlbToolbar_->addSeparator();
            continue;
        }
        QAction* button =
            tlbToolbar_->addAction(ToolbarPicture(entry.imageKey, style()), entry.toolTip);
        button->setObjectName(QString::fromStdString(key));
        button->setToolTip(entry.toolTip);
        // A click flips a checkable button by itself; the refresh after a view change sets it back
        // to what the view type calls for.
        button->setCheckable(entry.check);
        connect(button, &QAction::triggered, this,
                Command([this, key] { tlbToolbar_ButtonClick(key); }));
        toolbarActions_[key] = button;
    }
}

QWidget* frmMain::picComboContainer() const { return picComboContainer_; }
QCheckBox* frmMain::chk3dDrawAxes() const { return picComboContainer_->chk3dDrawAxes(); }
QCheckBox* frmMain::chk3dAutoScale() const { return picComboContainer_->chk3dAutoScale(); }

// Null for an unknown name. UpdateMenuStates uses the result untested, so a name listed there must
// have been added in BuildMenus.
QAction* frmMain::MenuAction(const std::string& name) const {
    const auto it = menuActions_.find(name);
    return it == menuActions_.end() ? nullptr : it->second;
}

// Null for an unknown key, and for all keys before BuildToolbar has run.
QAction* frmMain::ToolbarAction(const std::string& key) const {
    const auto it = toolbarActions_.find(key);
    return it == toolbarActions_.end() ? nullptr : it->second;
}

// ---- Refresh ----

void frmMain::RefreshGUI(bool showStaticIndices) {
    CMousePointer pointer;
    pointer.SetPointer(kPointerHourglass);
    // Selecting an entry while the strip is rebuilt comes back here through cboWheel_Click and its
    // like. Without this exit each such selection would start another full refresh inside the
    // running one.
    if (refreshing_) {
        return;
    }
    // Cleared at the very end, after the catch. A return added inside the try block would leave it
    // set, and later refreshes would then do nothing.
    refreshing_ = true;
    try {
        engine::TViewState& view = Settings.ViewState;
        // Comes before the panes are chosen, since the steps below all read the view state. The
        // calculation and the beep are passed in as callables.
        RefreshViewState(Setup, view, showStaticIndices, Services().Calculate,
                         [] { halvo::Beep(); });
        ShowViewPanes();
        // Cleared whatever view follows, so neither an old report nor an old drawing remains if
        // the new view fills the pane with something else or fails.
        picResultsText_->clear();
        picResults_->ClearDrawing();
        if (Setup.DataValid) {
            // The strip is rebuilt before the view is filled, with the sub type the view
            // comes up with.
            view.ViewSubType = views::DisplayViewSubType(view.ViewType, view.ViewSubType);
            // The strip's selections can write new travel indices into the view state during this
            // call. BuildViewTable below reads the fields afterwards and so works with what the
            // lists show.
            picComboContainer_->SetupViewControls(view.ViewType, view.ViewSubType,
                                                  view.ViewVariable, view.ViewWheelIdx,
                                                  view.ViewRackIdx);
        }
        const PaneVisibility panes = PanesForView(view.ViewType);
        if (panes.grid || panes.picture || panes.chart) {
            // Runs for any view that has a pane, even if the data is not valid. The content's kind
            // must then match the visible pane; a report, plot or 3-D view without its pane is not
            // displayed.
            const views::ViewContent content =
                Services().BuildViewTable(view.ViewType, view.ViewSubType, view.ViewVariable,
                                          view.ViewWheelIdx, view.ViewRackIdx);
            if (NoGui()) {
                // A batch shows nothing: the view is built for its messages alone.
            } else if (panes.grid) {
                // A view that cannot be built for the data now loaded leaves the grid
                // empty, never showing the last corner's numbers.
                ShowResultGrid(*grdDisplay_, *grdModel_,
                               content.kind == views::ViewContentKind::Table
                                   ? content.table
                                   : views::ResultTable());
            } else if (content.kind == views::ViewContentKind::Report && panes.picture) {
                picResultsText_->setText(QString::fromStdString(DisplayText(content.report)));
            } else if (content.kind == views::ViewContentKind::Plot && panes.chart) {
                chtChart_->ShowPlot(content.plot);
            } else if (content.kind == views::ViewContentKind::View3d && panes.picture) {
                // Takes nothing from the content but its kind; the pane draws the scene itself.
                picResults_->ShowView3d();
            }
        }
        // Must run before UpdateToolbarStates, which works from the menuStates_ stored here.
        UpdateMenuStates();
        UpdateToolbarStates();
        DisplayFormCaption();
    } catch (const std::exception& error) {
        // An exception skips the steps that were left, the menu, toolbar and caption updates among
        // them, but the busy flag below is still cleared.
        ReportDisplayFailure(error);
    }
    refreshing_ = false;
}

void frmMain::HidePanes() {
    grdDisplay_->hide();
    picResults_->hide();
    chtChart_->hide();
    picComboContainer_->hide();
}

// setChecked reports a box only if its state changes. The strip then writes the flag to the view
// state and asks for a refresh, so outside a running refresh this can cause up to two redisplays.
void frmMain::Set3dCheckBoxes(bool drawAxes, bool autoScale) {
    chk3dDrawAxes()->setChecked(drawAxes);
    chk3dAutoScale()->setChecked(autoScale);
}

// Hides all panes and empties the chart first, then shows what the view type calls for. This runs
// before the new content is built, so a failed build leaves an empty pane and not the previous
// view.
void frmMain::ShowViewPanes() {
    HidePanes();
    chtChart_->ClearPlot();
    const PaneVisibility panes = PanesForView(Settings.ViewState.ViewType);
    // Unchanged keeps the palette of the view before. Otherwise window and text colours are set as
    // a pair: black on white, or white on black.
    if (panes.colours != PictureColours::Unchanged) {
        const bool white = panes.colours == PictureColours::BlackOnWhite;
        QPalette palette = picResults_->palette();
        palette.setColor(QPalette::Window, white ? Qt::white : Qt::black);
        palette.setColor(QPalette::WindowText, white ? Qt::black : Qt::white);
        picResults_->setPalette(palette);
    }
    picComboContainer_->setVisible(panes.strip);
    grdDisplay_->setVisible(panes.grid);
    chtChart_->setVisible(panes.chart);
    picResults_->setVisible(panes.picture);
}

void frmMain::UpdateMenuStates() {
    // Kept in a member because the toolbar states are derived from the same result.
    menuStates_ = ComputeMenuStates(Setup.DataValid, Setup.Calculated, Setup.SpringMechanism,
                                    Settings.ViewState.ViewType);
    // Covers separators as well, since they hold slots in the same numbering.
    for (int i = 0; i < kViewMenuCount; ++i) {
        mnuVTable_[static_cast<std::size_t>(i)]->setEnabled(
            menuStates_.viewEntries[static_cast<std::size_t>(i)]);
    }
    MenuAction("mnuFPrint")->setEnabled(menuStates_.print);
    // The sub-menu is a widget of this window: a window enabled again after About or the
    // splash enables every child widget that was not disabled itself, and the sub-menu
    // then enables its entry in the File menu.
    mnuFExport_->setEnabled(menuStates_.exportMenu);
    for (const char* entry :
         {"mnuFExport", "mnuFExportToSorvanta", "mnuFExportCustom", "mnuFExportDXF"}) {
        MenuAction(entry)->setEnabled(menuStates_.exportMenu);
    }
    MenuAction("mnuSAdjust")->setEnabled(menuStates_.adjust);
    MenuAction("mnuSCopy")->setEnabled(menuStates_.copy);
}

void frmMain::UpdateToolbarStates() {
    for (const ToolbarButtonState& state :
         ComputeToolbarStates(menuStates_, Settings.ViewState.ViewType)) {
        // Skips keys without a button, which lets a refresh run before the toolbar is built.
        if (QAction* button = ToolbarAction(state.key)) {
            button->setEnabled(state.enabled);
            if (button->isCheckable()) {
                // setChecked emits toggled but not triggered, so showing a button as pressed does
                // not run its command.
                button->setChecked(state.pressed);
            }
        }
    }
}

void frmMain::DisplayFormCaption() {
    setWindowTitle(QString::fromStdString(
        FormCaption(Settings.Info.Version, Setup.FileInfo.FilePath, Settings.ViewState.ViewType)));
}

// ---- Files ----

void frmMain::FileFailed(const std::string& prefix, const std::string& description) {
    halvo::ShowMessageBox(prefix + description, halvo::kMsgExclamation, "");
}

bool frmMain::FileOpen(const std::string& path) {
    // The order of the steps lies in OpenDataFileSteps. The three callbacks are matched by
    // position: reset the edit dialogs, list the recent files, refresh.
    return OpenDataFileSteps(
        path, *mMRUFiles_,
        {[this] { ResetEditDialog(); },
         [this] { mMRUFiles_->ListFiles(std::bind_front(&frmMain::ShowRecentFile, this)); },
         [this](bool showStaticIndices) { RefreshGUI(showStaticIndices); }});
}

bool frmMain::FileSave(const std::string& path) {
    try {
        // The path written may differ from the one passed in, so everything after this uses
        // `target`.
        const std::string target = DataFileSavePath(path);
        // A save that reports failure returns before anything is recorded: the current path, the
        // folder and the recent files stay as they were.
        if (!Services().SaveDataFile(target)) {
            return false;
        }
        // Set before the refresh, because the window caption is made from FilePath. The folder is
        // where the next Open or Save As dialog starts.
        Setup.FileInfo.DataDir = FileUtil().ParseFileDir(target);
        Setup.FileInfo.FilePath = target;
        RefreshGUI(false);
        mMRUFiles_->AddFile(target);
        mMRUFiles_->ListFiles(std::bind_front(&frmMain::ShowRecentFile, this));
        return true;
    } catch (const std::exception& error) {
        // Catches a failure in the later steps too, so false does not prove that no file was
        // written.
        FileFailed("There was an error while processing file\r\rError was ", DescriptionOf(error));
        return false;
    }
}

void frmMain::ResetEditDialog() { CloseEditDialogs(); }

void frmMain::ShowRecentFile(std::int32_t index, const std::string& caption) {
    // Items 1 to 4 stand between the two separators.
    if (index < 1 || index > kRecentFileCount) {
        return;
    }
    QAction* item = mnuFMRU_[static_cast<std::size_t>(index)];
    item->setVisible(true);
    item->setEnabled(true);
    item->setText(QString::fromStdString(caption));
    item->setData(index);
}

void frmMain::mnuFNew_Click() {
    // Any answer other than Yes leaves data, view and path untouched.
    if (halvo::ShowMessageBox("Discard any current data?",
                              halvo::kMsgYesNo | halvo::kMsgExclamation, "") != halvo::kAnswerYes) {
        return;
    }
    // Each part has its own Step, so a failed initialisation still leads to a cleared path, a
    // refresh and the editor.
    Step([] { Services().InitialiseData(); });
    // A new corner has no file yet: the next Save asks for a name.
    Setup.FileInfo.FilePath.clear();
    // Set before the refresh below, so that the window does not come up in the old corner's view.
    Settings.ViewState.ViewType = engine::vtNone;
    Step([this] { RefreshGUI(false); });
    // Closes the edit dialogs before the next step opens the editor for the new corner.
    Step([this] { ResetEditDialog(); });
    Step([this] { mnuSEditGeometry_Click(); });
}

void frmMain::mnuFOpen_Click() {
    Step([this] {
        std::string path, name, extension;
        std::int32_t filterIndex = 0;
        // The path is used just when the dialog returns true; name, extension and filter index are
        // asked for by the call but not needed here.
        if (GetFileName(this, fdmOpen, kDataFileFilter, Setup.FileInfo.DataDir, path, name,
                        extension, false, filterIndex)) {
            (void)FileOpen(path);
        }
    });
}

void frmMain::mnuFMRU_Click(int index) {
    // The item number goes straight to the list, which counts from 1 as the menu slots do.
    Step([this, index] { (void)FileOpen(mMRUFiles_->File(index)); });
}

void frmMain::mnuFSave_Click() {
    Step([this] {
        // FilePath is empty after New, so the first save of a new corner goes on to Save As.
        if (!Setup.FileInfo.FilePath.empty()) {
            (void)FileSave(Setup.FileInfo.FilePath);
        } else {
            mnuFSaveAs_Click();
        }
    });
}

void frmMain::mnuFSaveAs_Click() {
    Step([this] {
        std::string path, name, extension;
        std::int32_t filterIndex = 0;
        // The dialog receives the same path rule that FileSave applies to the chosen path.
        if (GetFileName(this, fdmSave, kDataFileFilter, Setup.FileInfo.DataDir, path, name,
                        extension, false, filterIndex, DataFileSavePath)) {
            (void)FileSave(path);
        }
    });
}

void frmMain::mnuFExit_Click() {
    // Unloads before closing; the closeEvent that follows finds unloaded_ set and skips it. If the
    // unloading throws, Command shows the message and the window stays open, and a second Exit
    // goes straight to close().
    Unload();
    close();
}

void frmMain::Unload() {
    if (unloaded_) {
        return;
    }
    // Set before the steps run, so a second call, even after a failure part way, does not shut the
    // services down again.
    unloaded_ = true;
    UnloadSteps([] { Services().Shutdown(); }, *mMRUFiles_);
}

void frmMain::closeEvent(QCloseEvent* event) {
    try {
        Unload();
    } catch (const std::exception& error) {
        halvo::ShowMessageBox(
            "There was an error while closing.\r\rError was: " + DescriptionOf(error),
            halvo::kMsgExclamation, "");
    }
    // Accepted after a failure as well, so an error while unloading cannot keep the window open.
    event->accept();
}

// ---- Window events ----

void frmMain::LayOut() {
    const QWidget* client = centralWidget();
    // LayOutPanes works in twips; client size and strip height are converted on the way in and the
    // results on the way out.
    const PaneLayout layout =
        LayOutPanes(client->width() * kTwipsPerPixel, client->height() * kTwipsPerPixel, 0,
                    ViewStripWidget::StripHeight() * kTwipsPerPixel);
    const auto pixels = [](int twips) { return twips / kTwipsPerPixel; };
    // Moved but not resized: SetupViewControls decides the strip's width from its content.
    picComboContainer_->move(pixels(layout.strip.left), pixels(layout.strip.top));
    const QRect panes(pixels(layout.panes.left), pixels(layout.panes.top),
                      pixels(layout.panes.width), pixels(layout.panes.height));
    // The three panes share one rectangle; ShowViewPanes decides what is visible in it.
    picResults_->setGeometry(panes);
    grdDisplay_->setGeometry(panes);
    chtChart_->setGeometry(panes);
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The panes follow the window at once; just the more costly redisplay waits.
    LayOut();
    // A drag sends a burst of resize events: the views are redrawn once, after it.
    if (!resizeRefreshPending_) {
        // Further resize events find this set and add no timer: three events before the timer
        // fires give one refresh.
        resizeRefreshPending_ = true;
        // A zero timeout fires once the event loop has dealt with the events already waiting.
        // Passing `this` drops the call if the window is destroyed first.
        QTimer::singleShot(0, this, [this] {
            // Cleared before the refresh, so a resize that the refresh itself causes can queue a
            // new one.
            resizeRefreshPending_ = false;
            RefreshGUI(false);
        });
    }
}

// ---- Commands ----

void frmMain::mnuFExportToSorvanta_Click() {
    if (!views::ResultsReadyToExport()) {
        return;
    }
    std::string path, name, extension;
    std::int32_t filterIndex = 0;
    // A cancelled dialog ends the command. The filter index it fills in is needed below, and a
    // value other than 1 or 2 exports nothing.
    if (!GetFileName(this, fdmSaveAs, kSorvantaFilter, Settings.ExportOptions.ExportFilePath, path,
                     name, extension, false, filterIndex)) {
        return;
    }
    // Both filters offer "svr": the chosen filter alone decides the file version.
    if (filterIndex == 1) {
        (void)Services().RunExport(engine::etSUSPVAR2_2, path, false);
    } else if (filterIndex == 2) {
        (void)Services().RunExport(engine::etSUSPVAR1_1, path, false);
    }
}

void frmMain::mnuFExportCustom_Click() {
    if (views::ResultsReadyToExport()) {
        Services().ShowExportDialog(this);
    }
}

void frmMain::mnuFExportDXF_Click() { Services().ExportDxf(this); }

void frmMain::mnuFPrint_Click() {
    Step([this] { Services().ShowPrint(this); });
}

void frmMain::mnuSCopy_Click() {
    // Tested here as well as in the menu state, so a direct call for a view that cannot be copied
    // leaves the clipboard alone.
    if (!CanCopyView(Settings.ViewState.ViewType)) {
        return;
    }
    GridCopy(*grdDisplay_);
}

void frmMain::mnuSEditGeometry_Click() { Services().ShowEditor(this); }

void frmMain::mnuSAdjust_Click() { Services().ShowAdjust(this); }

void frmMain::mnuVTable_Click(int index) {
    // A click has already flipped the chosen action, so picking the current view again would clear
    // its tick. Clearing all and ticking one restores a single tick, also when the call comes from
    // the toolbar. setChecked does not emit triggered, so this handler is not entered again.
    for (QAction* entry : mnuVTable_) {
        entry->setChecked(false);
    }
    if (index >= 0 && index < kViewMenuCount) {
        mnuVTable_[static_cast<std::size_t>(index)]->setChecked(true);
    }
    const std::int32_t viewType = ViewTypeOfMenuIndex(index);
    // An index without a view keeps the current view type, but the refresh still runs.
    if (viewType != engine::vtNone) {
        Settings.ViewState.ViewType = viewType;
    }
    RefreshGUI(false);
}

void frmMain::mnuTOptions_Click() { Services().ShowOptions(this); }

void frmMain::mnuTDefineCustom_Click() {
    Services().ShowCustomChannels(this);
    // Refreshes whatever the outcome of the call above, so a view built from the custom channels
    // is made anew.
    RefreshGUI(false);
}

void frmMain::mnuHContents_Click() { ShowHelpContents(this); }

void frmMain::mnuHSub_Click() { Services().ShowAbout(this); }

// Runs the same handlers as the menu. A key not named here is looked up among the view entries; a
// negative index means no view, and the click does nothing.
void frmMain::tlbToolbar_ButtonClick(const std::string& key) {
    if (key == "new") {
        mnuFNew_Click();
    } else if (key == "open") {
        mnuFOpen_Click();
    } else if (key == "save") {
        mnuFSave_Click();
    } else if (key == "print") {
        mnuFPrint_Click();
    } else if (key == "export") {
        mnuFExportToSorvanta_Click();
    } else if (key == "properties") {
        mnuSEditGeometry_Click();
    } else if (key == "adjust") {
        mnuSAdjust_Click();
    } else if (key == "options") {
        mnuTOptions_Click();
    } else if (const int index = ViewMenuIndexOfToolbarKey(key); index >= 0) {
        mnuVTable_Click(index);
    }
}

bool frmMain::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_F5) {
        // Other modifier bits, such as the one for the keypad, are masked out. F5 with Shift or
        // Alt matches neither case below and does nothing.
        const Qt::KeyboardModifiers held =
            modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (held == Qt::NoModifier) {
            RefreshGUI(false);
        } else if (held == Qt::ControlModifier) {
            // Marks the results as out of date before the refresh, and `true` asks it for the
            // static indices; plain F5 does neither.
            Setup.Calculated = false;
            RefreshGUI(true);
        }
        return false;
    }
    // Other keys go to the strip, which uses up arrow keys at most; its answer tells the event
    // filter whether to stop the key.
    return picComboContainer_->ArrowKeyDown(key, focusWidget());
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the events of the whole application, so most leave here. The widget test
    // also makes the cast below valid, because key presses are delivered to window objects too.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
        return QMainWindow::eventFilter(watched, event);
    }
    auto* widget = static_cast<QWidget*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only the first delivery, to the control with the focus: a key that control leaves
    // travels on to its parents and would come by again. F5 arrives as a shortcut.
    const QWidget* focus = focusWidget();
    // If no control has the focus, the window itself counts as the first receiver.
    const bool first = focus != nullptr ? widget == focus : widget == this;
    // Keys in dialogs and other top-level windows pass through unchanged, so arrow keys typed
    // there do not step the strip.
    if (widget->window() != this || !first || key->key() == Qt::Key_F5) {
        return QMainWindow::eventFilter(watched, event);
    }
    // True ends the delivery, so a focused list does not also step by itself on a key the strip
    // has used.
    return FormKeyDown(key->key(), key->modifiers());
}

}  // namespace app
