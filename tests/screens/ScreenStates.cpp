// The states of the screen tour, in the order they are visited. A new window adds its
// states here: a main-window state returns the window to photograph; a dialog uses
// ShootModal, a modeless window ShootNewWindow.
#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "MLibHelp.h"
#include "MServices.h"
#include "MenuStates.h"
#include "Messages.h"
#include "PlotChart.h"
#include "PrintProgressWindow.h"
#include "ReportPainter.h"
#include "SGlobals.h"
#include "SInitGeo.h"
#include "ScreenTour.h"
#include "ViewStripWidget.h"
#include "frmAbout.h"
#include "frmEditGeometry.h"
#include "frmMain.h"
#include "frmOptions.h"
#include "frmPrint.h"

namespace screens {
namespace {

// The splash and start states set this size and no later state sets it again, so the pictures of
// the main window after them rely on it.
constexpr int kWindowWidth = 1100;
constexpr int kWindowHeight = 760;

// The main window after Cancel of an editor whose type page was committed: the edit made
// on the type page, the page left with Yes to the question, then Cancel.
ScreenState CancelAfterTypeCommitState(const std::string& name, const std::string& description,
                                       const std::string& file,
                                       std::function<void(app::frmEditGeometry&)> edit) {
    // The file and the edit are captured by value, because the state runs after this function has
    // returned.
    return {name, description, [file, edit](ScreenTour& tour) -> QWidget* {
                // The editor may still be open from an earlier state, as editor-refused leaves it,
                // and is unloaded before another example is opened.
                app::frmEditGeometry::UnloadEditor();
                tour.OpenExample(file);
                tour.Main().mnuSEditGeometry_Click();
                app::frmEditGeometry* editor = app::frmEditGeometry::Instance();
                edit(*editor);
                // Yes to the question; every other message goes to the index as usual.
                app::MessageBoxPresenter tourBoxes;
                // The variable is declared before the call because the new presenter refers to it:
                // it receives the previous presenter only when the call returns, and messages
                // other than the type question are handed on to it. The capture is by reference,
                // so the new presenter must be taken out again before this function object ends,
                // as happens right after the page change.
                tourBoxes = app::SetMessageBoxPresenter(
                    [&tourBoxes](const app::MessageBoxRequest& request) {
                        return request.text == app::kTypeQuestion ? halvo::kAnswerYes
                                                                  : tourBoxes(request);
                    });
                // Leaving the type page for the points page is what brings up the question, so the
                // presenter has to be in place before this call and can go after it.
                editor->tabTab()->setCurrentIndex(1);
                app::SetMessageBoxPresenter(tourBoxes);
                editor->cmdCancel_Click();
                return &tour.Main();
            }};
}

// The main window showing one View menu entry of the corner that is open.
ScreenState ViewState(const std::string& prefix, int menuIndex) {
    // Two numbers are in play here: the menu index picks the entry and is what the click takes,
    // while the state's name carries the entry's view type.
    const app::ViewMenuEntry& entry = app::ViewMenuEntries()[static_cast<std::size_t>(menuIndex)];
    std::string caption;
    for (const char* c = entry.caption; *c != '\0'; ++c) {
        // A single & marks the access key and is dropped, while && stands for one real &: "&Plot"
        // becomes "Plot" and "A && B" becomes "A & B". Looking at c[1] stays within the text,
        // since after the last character it is the terminating zero.
        if (*c != '&' || c[1] == '&') {
            caption += *c;
            if (*c == '&') {
                // Steps over the second & of the pair, so that in "&&&x" the third one is taken as
                // the mark of x and the result is "&x".
                ++c;
            }
        }
    }
    std::string name = prefix + "-view" + std::to_string(entry.viewType);
    return {name, prefix + ": View > " + caption, [menuIndex](ScreenTour& tour) -> QWidget* {
                tour.Main().mnuVTable_Click(menuIndex);
                return &tour.Main();
            }};
}

// The view, plot and 3-D states with the same prefix open no file themselves, so this state has to
// stand before them in the list.
ScreenState OpenState(const std::string& prefix, const std::string& file) {
    return {prefix + "-opened", prefix + ": " + file + " just opened",
            [file](ScreenTour& tour) -> QWidget* {
                tour.OpenExample(file);
                return &tour.Main();
            }};
}

// The plot of a channel against wheel travel (at the static rack position) or rack
// travel (at the static wheel position) of the corner that is open; with the read-out,
// the pointer stands at a third of the plot area's width and half its height.
ScreenState PlotState(const std::string& prefix, engine::EChannel channel,
                      engine::EViewVariable variable, bool readout) {
    const std::string against = variable == engine::vvWheelTravel ? "wheel" : "rack";
    // The channel enters the name as its number, and the read-out adds a suffix of its own. That
    // keeps two pictures of one plot apart: the front corner's camber plot is taken once without
    // and once with the read-out.
    std::string name = prefix + "-plot" + std::to_string(channel) + "-" + against;
    std::string description =
        prefix + ": plot of channel " + std::to_string(channel) + " against " + against + " travel";
    if (readout) {
        name += "-readout";
        description += ", read-out under the mouse";
    }
    return {name, description, [channel, variable, readout](ScreenTour& tour) -> QWidget* {
                app::frmMain& main = tour.Main();
                engine::TViewState& view = engine::Settings.ViewState;
                // The window is brought into the plot view first, and the channel and variable are
                // set after that refresh, the order in which report-plot sets its channel too. The
                // second refresh is the one that shows the chosen plot.
                view.ViewType = engine::vtPlot;
                main.RefreshGUI(false);
                view.ViewSubType = channel;
                view.ViewVariable = variable;
                main.RefreshGUI(true);
                if (readout) {
                    // The plot area is read after the window has settled, because the pointer's
                    // place is worked out from that rectangle and a later layout would move the
                    // plot away from under it.
                    ScreenTour::Settle();
                    app::PlotChartView& chart = *main.chtChart();
                    const QRectF area = chart.chart()->plotArea();
                    // With a plot area that starts at 60 and is 900 wide, the pointer stands at x
                    // = 60 + 300 = 360.
                    const QPointF at(area.left() + area.width() / 3.0, area.center().y());
                    // The point is in the chart's own coordinates and is taken to the scene and
                    // from there to the view. The view's mapping gives whole pixels, which are
                    // turned back into a QPointF for the call.
                    chart.ShowChartCursorValues(
                        QPointF(chart.mapFromScene(chart.chart()->mapToScene(at))));
                }
                return &main;
            }};
}

// The report printed to a PDF in the picture folder, and its pages as pictures beside it
// ("<name>-1.png" ...), for looking at what the printer gets.
QWidget* ShootReport(ScreenTour& tour, const std::string& name, const views::PageSetup& page = {}) {
    views::ReportDocument document;
    // The document is filled from the main window as it stands, so a caller sets the view and the
    // print options and refreshes the window before coming here.
    app::PrintReportOnMainWindow(document);
    const std::string pdf = tour.OutputFolder() + "/" + name + ".pdf";
    (void)app::WriteReportPdf(document, pdf, page);
    // The call waits for pdftoppm to end, so the page pictures are there before the state returns.
    // The last argument is the start of their names, to which the tool adds the page number and
    // the ending. At 60 dots per inch an A4 page, 210 mm wide, becomes about 496 pixels wide.
    QProcess::execute("pdftoppm", {"-r", "60", "-png", QString::fromStdString(pdf),
                                   QString::fromStdString(tour.OutputFolder() + "/" + name)});
    tour.Written(name + ".pdf");
    // The PDF and its pages are the result here, so there is no window to hand back.
    return nullptr;
}

// From print-preview to report-all the states form a chain over one dialog: it is made, taken back
// from its preview, shrunk, replaced by one set to A6, asked for its page setup, used for the
// progress window and released. They cannot be reordered or run singly. The static holders outlive
// this function, which has returned by the time the states run, and the lambdas reach them without
// a capture.
void AddPrintStates(std::vector<ScreenState>& states) {
    // The dialog in preview stays open over two states: its preview, then its pages.
    static std::unique_ptr<app::frmPrint> preview;
    states.push_back(
        {"print", "File > Print on the front corner's Lateral Geometry", [](ScreenTour& tour) {
             tour.OpenExample("FrontDoubleWishbone.kgv");
             engine::Settings.ViewState.ViewType = engine::vtLateralGeometry;
             tour.Main().RefreshGUI(false);
             return tour.ShootModal("print", [&tour] { tour.Main().mnuFPrint_Click(); });
         }});
    states.push_back({"print-preview", "the Print dialog's preview, static coordinates ticked",
                      [](ScreenTour& tour) -> QWidget* {
                          preview = std::make_unique<app::frmPrint>(&tour.Main());
                          // The box is looked up by its object name, so renaming it in the dialog
                          // has to be followed here. It is ticked before Preview is pressed, so
                          // that the coordinates are part of what the preview shows.
                          preview->findChild<QCheckBox*>("chkPrintCoordinates")->setChecked(true);
                          // show() returns at once, unlike a modal exec(), which is how the dialog
                          // can stay open from one state to the next.
                          preview->show();
                          preview->cmdPreview_Click();
                          ScreenTour::Settle(300);
                          return preview.get();
                      }});
    states.push_back(
        {"print-closed", "the Print dialog back from its preview", [](ScreenTour&) -> QWidget* {
             // Pressed while the preview is showing, Cancel leads back to the dialog's own
             // controls; the dialog object stays and the next state resizes it.
             preview->cmdCancel_Click();
             ScreenTour::Settle();
             return preview.get();
         }});
    states.push_back({"print-shrunk",
                      "the Print dialog made smaller than its controls: it stops at their size",
                      [](ScreenTour&) -> QWidget* {
                          // Qt does not make a window smaller than its minimum size, so asking for
                          // 1 x 1 gives the smallest size the dialog allows.
                          preview->resize(1, 1);
                          ScreenTour::Settle();
                          return preview.get();
                      }});
    states.push_back({"print-preview-a6",
                      "the preview after Setup chose A6 paper: the running line's parts "
                      "stand apart, the file's title on a line of its own",
                      [](ScreenTour& tour) -> QWidget* {
                          // The new dialog is built before the assignment deletes the old one, so
                          // for a moment both exist.
                          preview = std::make_unique<app::frmPrint>(&tour.Main());
                          // This function takes the place of the page setup dialog and puts A6 on
                          // the printer without a user. The previous one is put back straight
                          // after the click, so the change does not reach later states.
                          const app::PageSetupPresenter previous =
                              app::SetPageSetupPresenter([](QWidget*, QPrinter& printer) {
                                  return printer.setPageSize(QPageSize(QPageSize::A6));
                              });
                          // Setup comes before Preview, so the preview is laid out for the small
                          // paper from the start.
                          preview->cmdSetup_Click();
                          app::SetPageSetupPresenter(previous);
                          preview->show();
                          preview->cmdPreview_Click();
                          ScreenTour::Settle(300);
                          return preview.get();
                      }});
    states.push_back({"report-a6", "report-a6.pdf and its pages: the same report printed on A6",
                      [](ScreenTour& tour) -> QWidget* {
                          // The paper comes from the dialog that the state before left open on A6,
                          // so that dialog must still exist here.
                          return ShootReport(tour, "report-a6", preview->Page());
                      }});
    // The progress window as it shows while the second page goes into a PDF file.
    static std::unique_ptr<app::PrintProgressWindow> progress;
    states.push_back({"print-progress", "the print progress window at page 2 of a PDF report",
                      [](ScreenTour& tour) -> QWidget* {
                          // The device is given the path that the report-all state writes to
                          // afterwards. No report is being printed at this point: the page number
                          // is set by hand with ShowPage.
                          progress = std::make_unique<app::PrintProgressWindow>(
                              preview.get(),
                              app::PdfPrinterDevice(tour.OutputFolder() + "/report-all.pdf"));
                          progress->ShowPage(2);
                          return progress.get();
                      }});
    states.push_back({"report-all",
                      "report-all.pdf and its pages: coordinates, every view "
                      "one per page, chassis details",
                      [](ScreenTour& tour) -> QWidget* {
                          // The progress window was built on the print dialog and is released
                          // before it. A Qt parent deletes its children, so the other order could
                          // leave this holder with a window that is already gone.
                          progress.reset();
                          preview.reset();
                          // These options belong to the shared settings and stay as they are set
                          // here. The two report states that follow change only what they need to
                          // be different.
                          engine::TPrintOptions& options = engine::Settings.PrintOptions;
                          options.PrintCoordinates = true;
                          options.PrintChassisDetails = true;
                          options.PrintSelectedTables = true;
                          options.PageThrow = true;
                          // The tables are counted from 1, so the loop runs from 1 up to and
                          // including 12.
                          for (int view = 1; view <= 12; ++view) {
                              options.SelectedTables(view) = true;
                          }
                          return ShootReport(tour, "report-all");
                      }});
    states.push_back({"report-plot",
                      "report-plot.pdf and its pages: coordinates, then the "
                      "camber plot on a landscape page",
                      [](ScreenTour& tour) -> QWidget* {
                          // Only the tables are switched off: PrintCoordinates is still on from
                          // report-all, and that is where this report's coordinates come from.
                          engine::Settings.PrintOptions.PrintSelectedTables = false;
                          engine::TViewState& view = engine::Settings.ViewState;
                          view.ViewType = engine::vtPlot;
                          tour.Main().RefreshGUI(false);
                          view.ViewSubType = engine::chCamberAngle;
                          tour.Main().RefreshGUI(false);
                          return ShootReport(tour, "report-plot");
                      }});
    states.push_back({"report-custom-wide",
                      "report-custom-wide.pdf and its pages: a Custom Table of 24 channels "
                      "beside the wheel travel, too wide for one page",
                      [](ScreenTour& tour) -> QWidget* {
                          engine::CustomChannelSet& channels = engine::Settings.CustomChannels;
                          // Channels chosen earlier are cleared first, because the loop below ends
                          // on the count and would otherwise add too few of its own.
                          channels.RemoveAll();
                          // The loop ends on the number of channels held, not on the channel
                          // number, so the one left out is made up for by the next. With each Add
                          // counting one, 24 channels starting at 2 end at 25, or at 26 if the one
                          // left out lies among them.
                          for (int channel = 2; channels.Count() < 24; ++channel) {
                              if (channel != engine::chLinkLoadCoefficient) {
                                  channels.Add(channel);
                              }
                          }
                          engine::TPrintOptions& options = engine::Settings.PrintOptions;
                          options.PrintCoordinates = false;
                          options.PrintChassisDetails = false;
                          engine::Settings.ViewState.ViewType = engine::vtCustomTable;
                          tour.Main().RefreshGUI(false);
                          return ShootReport(tour, "report-custom-wide");
                      }});
}

// The 3-D view of the corner that is open, with or without the vehicle axes; with a
// position given, at the first wheel position (full bump) of the static rack row, drawn in
// the frame of the static position (auto-scale off), as a step of the wheel list leaves it.
ScreenState View3dState(const std::string& prefix, bool axes, bool bump) {
    std::string name = prefix + "-3d" + (axes ? "-axes" : "-noaxes") + (bump ? "-bump" : "");
    std::string description = prefix + ": 3-D view " + (axes ? "with" : "without") + " axes" +
                              (bump ? ", full bump in the static frame" : "");
    return {name, description, [axes, bump](ScreenTour& tour) -> QWidget* {
                app::frmMain& main = tour.Main();
                engine::TViewState& view = engine::Settings.ViewState;
                view.ViewType = engine::vt3dView;
                // Auto-scale is ticked anew in each 3-D state, so that a bump state, which leaves
                // it off, does not decide how the next one is drawn.
                main.chk3dAutoScale()->setChecked(true);
                main.chk3dDrawAxes()->setChecked(axes);
                main.RefreshGUI(true);
                if (bump) {
                    // The refresh above, with auto-scale still on, fits the frame to the static
                    // position. Only then is auto-scale switched off and the wheel moved, so the
                    // second refresh keeps that frame. The other way round, the frame would be
                    // fitted to full bump and the shift would not show.
                    main.chk3dAutoScale()->setChecked(false);
                    view.ViewWheelIdx = 2;
                    main.RefreshGUI(false);
                }
                return &main;
            }};
}

void AddView3dStates(std::vector<ScreenState>& states, const std::string& prefix) {
    states.push_back(View3dState(prefix, true, false));
    states.push_back(View3dState(prefix, false, false));
    states.push_back(View3dState(prefix, false, true));
}

void AddPlotStates(std::vector<ScreenState>& states, const std::string& prefix) {
    states.push_back(PlotState(prefix, engine::chCamberAngle, engine::vvWheelTravel, false));
    states.push_back(PlotState(prefix, engine::chSteerAngle, engine::vvRackTravel, false));
}

// The units chosen in the Options dialog and OK pressed: inches, pounds and N/mm, or the
// units of a new user.
ScreenState UnitsState(const std::string& name, const std::string& description, bool inches) {
    return {name, description, [inches](ScreenTour& tour) -> QWidget* {
                // The dialog is built but not shown: the buttons are set and the handler of OK is
                // called directly. It is a local object and is gone again before the main window
                // is returned to be photographed.
                app::frmOptions dialog(&tour.Main());
                (inches ? dialog.optin() : dialog.optmm())->setChecked(true);
                (inches ? dialog.optMasslbs() : dialog.optMassKg())->setChecked(true);
                (inches ? dialog.optNmm() : dialog.optLbsin())->setChecked(true);
                dialog.cmdOK_Click();
                return &tour.Main();
            }};
}

// Help Topics opened from the main window and left open, then a modal dialog, with Help
// pressed in it when asked: the whole screen, the help window beside the dialog.
ScreenState HelpOverDialogState(const std::string& name, const std::string& description,
                                void (app::frmMain::*open)(), bool pressHelp) {
    // The name is captured as well, because the picture is taken inside the state, while the modal
    // dialog is open. The dialog to open comes as a pointer to a member function of the main
    // window, which lets one state serve several menu entries.
    return {name, description, [name, open, pressHelp](ScreenTour& tour) -> QWidget* {
                tour.Main().mnuHContents_Click();
                ScreenTour::Settle();
                tour.ShootModalScreen(
                    name, [&tour, open] { (tour.Main().*open)(); },
                    [pressHelp](QWidget& dialog) {
                        if (pressHelp) {
                            // Runs while the dialog is open, so the help window answers a request
                            // made from within a modal dialog.
                            dialog.findChild<QPushButton*>("cmdHelp")->click();
                        }
                    });
                // The help window is not closed with the dialog; left open, it would stand in the
                // whole-screen pictures of later states.
                delete app::HelpWindow();
                return nullptr;
            }};
}

// Help Topics opened from the main window and left open, then the Suspension Properties
// editor with F1 pressed in it: the whole screen, the help window beside the editor.
ScreenState HelpBesideEditorState() {
    return {"help-beside-editor",
            "Help Topics left open, then F1 in Edit > Suspension Properties of the rocker",
            [](ScreenTour& tour) -> QWidget* {
                tour.OpenExample("FrontPushrodRocker.kgv");
                tour.Main().mnuHContents_Click();
                ScreenTour::Settle();
                tour.Main().mnuSEditGeometry_Click();
                app::frmEditGeometry* editor = app::frmEditGeometry::Instance();
                if (editor == nullptr) {
                    return nullptr;
                }
                ScreenTour::Settle();
                // A key press goes to the widget that has the focus, and to the editor itself when
                // none has. Qt passes a key event that a widget ignores on to its parent, so F1
                // pressed in a field can still reach the editor around it.
                QWidget* focus = editor->focusWidget() != nullptr ? editor->focusWidget() : editor;
                QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
                // sendEvent delivers the event before it returns, so an event on the stack is
                // enough and the help window has had its request before the picture is taken.
                QApplication::sendEvent(focus, &press);
                tour.ShootScreen("help-beside-editor");
                delete app::HelpWindow();
                app::frmEditGeometry::UnloadEditor();
                return nullptr;
            }};
}

// A file dialog of the main window's File menu on the examples folder: as it opens, and
// opened again after the user made it larger.
void AddFileDialogStates(std::vector<ScreenState>& states) {
    // The example opened here is also the one that file-save-as starts from, since that state
    // opens none.
    states.push_back({"file-open", "File > Open in the examples folder", [](ScreenTour& tour) {
                          tour.OpenExample("FrontDoubleWishbone.kgv");
                          return tour.ShootModal("file-open",
                                                 [&tour] { tour.Main().mnuFOpen_Click(); });
                      }});
    states.push_back(
        {"file-save-as", "File > Save As in the examples folder", [](ScreenTour& tour) {
             return tour.ShootModal("file-save-as", [&tour] { tour.Main().mnuFSaveAs_Click(); });
         }});
    // The example's name typed without its ending: the question names the data file that
    // Save writes, and after No the dialog stays open on the folder.
    states.push_back(
        {"file-save-as-replace",
         "File > Save As with FrontDoubleWishbone typed beside FrontDoubleWishbone.kgv",
         [](ScreenTour& tour) {
             tour.OpenExample("FrontDoubleWishbone.kgv");
             tour.ShootModalScreen(
                 "file-save-as-after-no", [&tour] { tour.Main().mnuFSaveAs_Click(); },
                 [&tour](QWidget& dialog) {
                     // accept() below does not return until the question is answered, so the
                     // answer has to come from a timer, which goes on ticking in the event loop of
                     // the message box. The timer and what its function refers to are local, which
                     // holds because accept() and the settling both end before this callback does.
                     QTimer answer;
                     answer.setInterval(100);
                     QObject::connect(&answer, &QTimer::timeout, [&] {
                         // The cast gives null when no modal window is active or when it is the
                         // file dialog itself, so the ticks before the question appears do
                         // nothing.
                         auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                         if (box == nullptr || !box->isVisible()) {
                             return;
                         }
                         // Stopped before the settling, so that another tick in the meantime
                         // cannot photograph and answer the same question twice.
                         answer.stop();
                         ScreenTour::Settle();
                         tour.ShootScreen("file-save-as-replace");
                         // Answering No lets accept() return with the file dialog still open, and
                         // that is the window shown in file-save-as-after-no.
                         box->button(QMessageBox::No)->click();
                     });
                     // Has to be started before accept(), because nothing after that call runs
                     // while the question is up.
                     answer.start();
                     // Typed, then Save, as the user does.
                     if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit")) {
                         name->setText("FrontDoubleWishbone");
                     }
                     // accept() is protected in QFileDialog but public in QDialog, hence the cast.
                     // The function is virtual, so the file dialog's own handling of the typed
                     // name still runs.
                     static_cast<QDialog&>(dialog).accept();
                     ScreenTour::Settle();
                 });
             return nullptr;
         }});
    states.push_back({"file-open-resized",
                      "File > Open again after the user made it 1000 x 600 and cancelled it",
                      [](ScreenTour& tour) {
                          // The first opening is there to change the size and the second shows
                          // what the program made of it, so both have to run in one state and in
                          // this order.
                          tour.ShootModalScreen(
                              "file-open-resizing", [&tour] { tour.Main().mnuFOpen_Click(); },
                              [](QWidget& dialog) { dialog.resize(1000, 600); });
                          return tour.ShootModal("file-open-resized",
                                                 [&tour] { tour.Main().mnuFOpen_Click(); });
                      }});
}

// The File menu dropped down, with its Export sub-menu open where the menu rules allow it,
// photographed over the main window: `before` brings the window into the state first.
ScreenState FileMenuState(const std::string& name, const std::string& description,
                          const std::function<void(ScreenTour&)>& before) {
    return {name, description, [name, before](ScreenTour& tour) -> QWidget* {
                before(tour);
                ScreenTour::Settle(50);
                QMenuBar* bar = tour.Main().menuBar();
                // The File menu is found by its place, as the first entry of the bar, while Export
                // is looked up by name.
                QAction* fileEntry = bar->actions().front();
                QMenu* file = fileEntry->menu();
                // popup() returns at once, where exec() would wait for a choice, so the menu stays
                // open for the picture. It is placed at the lower left corner of its entry, in
                // screen coordinates, as a click would open it.
                file->popup(bar->mapToGlobal(bar->actionGeometry(fileEntry).bottomLeft()));
                QAction* exportEntry = tour.Main().MenuAction("mnuFExport");
                file->setActiveAction(exportEntry);
                QMenu* exports = exportEntry->menu();
                // While Export is disabled its sub-menu stays closed, and the picture shows the
                // highlighted but greyed entry.
                if (exportEntry->isEnabled()) {
                    exports->popup(file->mapToGlobal(file->actionGeometry(exportEntry).topRight()));
                }
                tour.ShootScreen(name);
                // An open popup takes mouse and keyboard input, so both menus are closed before
                // the next state, the inner one first.
                exports->hide();
                file->hide();
                return nullptr;
            }};
}

// Help > About opened and closed by a click, as the user does it.
void AboutOpenedAndClosed(ScreenTour& tour) {
    tour.Main().mnuHSub_Click();
    ScreenTour::Settle(50);
    app::frmAbout::Unload();
}

}  // namespace

// The pushrod corner swept 49 x 49 (24 mm each way in 1 mm steps), in a table view.
void ShowLargeSweep(ScreenTour& tour, int menuIndex) {
    // This and the two functions after it stand outside the unnamed namespace and so have external
    // linkage.
    tour.OpenExample("FrontPushrodRocker.kgv");
    // 24 steps up, 24 down and the position between them make 24 + 24 + 1 = 49, and the same holds
    // for the rack travel.
    engine::Setup.Bump = 24;
    engine::Setup.Droop = 24;
    engine::Setup.WheelTravelStepSize = 1;
    engine::Setup.RackTravel = 24;
    engine::Setup.RackTravelStepSize = 1;
    engine::InitGeo();
    // The results that came with opening the example belong to the old travel range. Clearing this
    // flag before the refresh marks them as out of date, so the new range has to be in Setup and
    // passed through InitGeo by then.
    engine::Setup.Calculated = false;
    tour.Main().RefreshGUI(true);
    tour.Main().mnuVTable_Click(menuIndex);
}

// A click on the first data cell of a grid, then Ctrl+End: its last row and column in
// sight, the fixed cells still in place, the highlight on the far corner cell.
void ScrollToFarCorner(QTableView& grid) {
    grid.setFocus();
    // Rows 0 and 1 and column 0 are the fixed headings, units and labels, so the first data cell
    // is row 2, column 1.
    const QPoint firstCell = grid.visualRect(grid.model()->index(2, 1)).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // A mouse event carries the buttons held after it: the left one on the press, none on the
        // release.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent click(type, firstCell, grid.viewport()->mapToGlobal(firstCell), Qt::LeftButton,
                          held, Qt::NoModifier);
        // Item views take their mouse events on the viewport, in its coordinates, while the key
        // press below goes to the grid itself.
        QApplication::sendEvent(grid.viewport(), &click);
    }
    ScreenTour::Settle();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(&grid, &press);
}

// The grids scrolled to their last row and column: headings, units and labels stay.
void AddScrolledGridStates(std::vector<ScreenState>& states) {
    // This state computes the sweep, and the other grid-49x49 states change only the view, so it
    // has to come first among them.
    states.push_back({"grid-49x49-spring", "rocker swept 49 x 49: Spring Details, not scrolled",
                      [](ScreenTour& tour) -> QWidget* {
                          ShowLargeSweep(tour, 3);
                          return &tour.Main();
                      }});
    // Spring Details, Lateral Geometry, Custom Table, Bump & Droop Coordinates; the
    // Custom Table with 25 channels, wider than the window.
    states.push_back({"grid-49x49-custom-wide",
                      "rocker swept 49 x 49: Custom Table of 25 "
                      "channels, not scrolled",
                      [](ScreenTour& tour) -> QWidget* {
                          // Channels are added only when none are chosen; a choice already made,
                          // such as the one report-custom-wide leaves, is kept.
                          if (engine::Settings.CustomChannels.Count() == 0) {
                              for (std::int32_t channel = 1; channel <= 25; ++channel) {
                                  engine::Settings.CustomChannels.Add(channel);
                              }
                          }
                          tour.Main().mnuVTable_Click(6);
                          return &tour.Main();
                      }});
    // The numbers are places in the View menu, while the state names carry the view type of the
    // entry found there.
    for (const int menuIndex : {3, 1, 6, 12}) {
        const app::ViewMenuEntry& entry =
            app::ViewMenuEntries()[static_cast<std::size_t>(menuIndex)];
        states.push_back({"grid-49x49-view" + std::to_string(entry.viewType) + "-far-corner",
                          "rocker swept 49 x 49: view " + std::to_string(entry.viewType) +
                              " clicked, then scrolled by Ctrl+End to its last row and "
                              "column, which is highlighted",
                          [menuIndex](ScreenTour& tour) -> QWidget* {
                              tour.Main().mnuVTable_Click(menuIndex);
                              ScrollToFarCorner(*tour.Main().grdDisplay());
                              return &tour.Main();
                          }});
    }
    states.push_back({"grid-editor-points-far-corner",
                      "Edit > Suspension Properties of the rocker corner: points grid clicked, "
                      "then scrolled by Ctrl+End to its last row and column, which is "
                      "highlighted",
                      [](ScreenTour& tour) -> QWidget* {
                          tour.OpenExample("FrontPushrodRocker.kgv");
                          tour.Main().mnuSEditGeometry_Click();
                          app::frmEditGeometry* editor = app::frmEditGeometry::Instance();
                          if (editor == nullptr) {
                              return nullptr;
                          }
                          // The points page is brought to the front first, because the click needs
                          // a grid that is on show and laid out.
                          editor->tabTab()->setCurrentIndex(1);
                          ScrollToFarCorner(*editor->grdGrid());
                          return editor;
                      }});
}

// Building the list runs none of the states; each function runs when the tour reaches it. They
// share one main window, the open example and the engine's settings, so many a state takes over
// what the one before it left. Adding, moving or dropping one can change the pictures of those
// that follow, not just its own.
std::vector<ScreenState> TourStates() {
    std::vector<ScreenState> states;
    // The splash that start-up left showing, over the main window, then closed.
    states.push_back({"splash", "the splash over the main window while the program starts",
                      [](ScreenTour& tour) -> QWidget* {
                          tour.Main().resize(kWindowWidth, kWindowHeight);
                          tour.Main().move(40, 40);
                          app::frmAbout::Load(0, &tour.Main(), false);
                          // The whole screen is taken because two windows belong in the picture;
                          // null is returned since the picture exists already.
                          tour.ShootScreen("splash");
                          app::frmAbout::Unload();
                          return nullptr;
                      }});
    states.push_back({"start", "the window after start-up, no data", [](ScreenTour& tour) {
                          tour.Main().resize(kWindowWidth, kWindowHeight);
                          tour.Main().move(40, 40);
                          return static_cast<QWidget*>(&tour.Main());
                      }});

    states.push_back(FileMenuState("start-file-menu",
                                   "File menu after the splash closed, no data: Export disabled",
                                   [](ScreenTour&) {}));

    // Every view of the front double wishbone.
    states.push_back(OpenState("front", "FrontDoubleWishbone.kgv"));
    for (int i = 0; i < app::kViewMenuCount; ++i) {
        // An entry without a view type has no view to photograph and gets no state.
        if (app::ViewMenuEntries()[static_cast<std::size_t>(i)].viewType != engine::vtNone) {
            states.push_back(ViewState("front", i));
        }
    }
    AddPlotStates(states, "front");
    AddView3dStates(states, "front");
    // This comes after the 3-D states, so it has to bring the window back into the plot view,
    // which PlotState does itself.
    states.push_back(PlotState("front", engine::chCamberAngle, engine::vvWheelTravel, true));

    // The other corners: the view they open in, and the views their layout changes.
    const struct {
        const char* prefix;
        const char* file;
    } others[] = {{"rocker", "FrontPushrodRocker.kgv"},
                  {"rear", "RearDoubleWishboneDriveshaft.kgv"},
                  {"strut", "MacphersonStrut.kgv"}};
    for (const auto& corner : others) {
        states.push_back(OpenState(corner.prefix, corner.file));
        // The entries are looked up while the list is built, so these indexes must lie within the
        // View menu's table; a changed menu order changes which views are taken.
        for (int i : {3, 10, 13}) {  // Spring Details, 3d, Link Loads
            states.push_back(ViewState(corner.prefix, i));
        }
        AddPlotStates(states, corner.prefix);
        AddView3dStates(states, corner.prefix);
    }

    // The Suspension Properties editor, page by page, on the corner with most points.
    for (int page = 0; page < 6; ++page) {
        states.push_back({"editor-page" + std::to_string(page),
                          "Edit > Suspension Properties, page " + std::to_string(page) +
                              " of the pushrod rocker corner",
                          [page](ScreenTour& tour) -> QWidget* {
                              // Only page 0 opens the example and the editor; pages 1 to 5 turn
                              // the pages of that same editor and depend on it being open.
                              if (page == 0) {
                                  tour.OpenExample("FrontPushrodRocker.kgv");
                                  tour.Main().mnuSEditGeometry_Click();
                              }
                              app::frmEditGeometry* editor = app::frmEditGeometry::Instance();
                              if (editor != nullptr) {
                                  editor->tabTab()->setCurrentIndex(page);
                              }
                              return editor;
                          }});
    }
    // The strut hides the spring rows of the type page.
    states.push_back({"editor-strut", "Edit > Suspension Properties of the strut corner",
                      [](ScreenTour& tour) -> QWidget* {
                          tour.OpenExample("MacphersonStrut.kgv");
                          tour.Main().mnuSEditGeometry_Click();
                          return app::frmEditGeometry::Instance();
                      }});
    states.push_back({"adjust", "Edit > Adjust Geometry of the strut corner", [](ScreenTour& tour) {
                          // The editor of the strut is closed first, and the window given time to
                          // settle, so that the window opened next is the one for adjusting.
                          app::frmEditGeometry::UnloadEditor();
                          ScreenTour::Settle(50);
                          return tour.ShootNewWindow("adjust",
                                                     [&tour] { tour.Main().mnuSAdjust_Click(); });
                      }});

    // A typo in the points grid refused by Apply, with the program's own message box, and
    // the editor left on the cell; then a type committed on leaving its page and Cancel:
    // the main window shows the results of the records, new type included.
    states.push_back({"editor-refused-message", "front: Apply with \"3O0\" typed in a points cell",
                      [](ScreenTour& tour) -> QWidget* {
                          tour.OpenExample("FrontDoubleWishbone.kgv");
                          tour.Main().mnuSEditGeometry_Click();
                          app::frmEditGeometry* editor = app::frmEditGeometry::Instance();
                          editor->tabTab()->setCurrentIndex(1);
                          // The middle character is the letter O, so the text is no number
                          // although it looks like 300.
                          editor->grdGrid()->item(3, 1)->setText("3O0");
                          // Another page is brought forward before Apply, so the next picture
                          // shows that the refusal leads back to the points page and the cell.
                          editor->tabTab()->setCurrentIndex(2);
                          ScreenTour::Settle(50);
                          // The program's own message box is put in place for this one call, since
                          // the tour's presenter would keep the box off the screen, and the tour's
                          // is put back afterwards.
                          const app::MessageBoxPresenter tourBoxes =
                              app::SetMessageBoxPresenter(app::DefaultMessageBoxPresenter());
                          tour.ShootModal("editor-refused-message",
                                          [editor] { editor->cmdApply_Click(); });
                          app::SetMessageBoxPresenter(tourBoxes);
                          return nullptr;
                      }});
    // Opens nothing itself: it shows the editor as the refused Apply left it.
    states.push_back({"editor-refused", "front: the editor after the refusal, on the cell",
                      [](ScreenTour&) -> QWidget* { return app::frmEditGeometry::Instance(); }});
    states.push_back(CancelAfterTypeCommitState(
        "editor-cancel-after-commit",
        "rocker: anti-roll bar removed, page left (Yes), Cancel: the new type's results",
        "FrontPushrodRocker.kgv", [](app::frmEditGeometry& editor) {
            editor.findChild<QComboBox*>("cboARB")->setCurrentIndex(0);
        }));
    states.push_back(CancelAfterTypeCommitState(
        "editor-cancel-after-commit-unsolved",
        "front: driveshaft added without its points, page left (Yes), Cancel: no results",
        "FrontDoubleWishbone.kgv", [](app::frmEditGeometry& editor) {
            editor.findChild<QCheckBox*>("chkDriveshaft")->setChecked(true);
        }));

    // The strip at work on the rocker corner: the third link-load table, a wheel position
    // stepped by Down, and every table in inches, pounds and N/mm.
    states.push_back({"strip-linkloads3", "rocker: Link Loads, third table chosen in the strip",
                      [](ScreenTour& tour) -> QWidget* {
                          tour.OpenExample("FrontPushrodRocker.kgv");
                          tour.Main().mnuVTable_Click(13);
                          // The list counts from 0, so index 2 is the third table.
                          tour.Main().Strip()->cboType()->setCurrentIndex(2);
                          return &tour.Main();
                      }});
    states.push_back({"strip-down",
                      "rocker: Spring Details against rack travel, two wheel positions down",
                      [](ScreenTour& tour) -> QWidget* {
                          // The rocker is still open from the state before, and the Spring Details
                          // chosen here stay for the two units states.
                          tour.Main().mnuVTable_Click(3);
                          // click() sends the button's clicked signal as a user's click does;
                          // setChecked() would not.
                          tour.Main().Strip()->optRack()->click();
                          // The key handler is called directly, so the steps do not depend on
                          // which widget has the focus.
                          for (int i = 0; i < 2; ++i) {
                              (void)tour.Main().FormKeyDown(Qt::Key_Down, Qt::NoModifier);
                          }
                          return &tour.Main();
                      }});
    states.push_back(
        UnitsState("options-inches", "rocker: Spring Details after Options in / lb / N/mm", true));
    // Must follow options-inches, or the later pictures and reports would be in inches and pounds.
    states.push_back(UnitsState("options-back", "rocker: back to mm / kg / lb/in", false));

    // Dialogs and windows.
    states.push_back({"about", "Help > About", [](ScreenTour& tour) -> QWidget* {
                          // About stays open when this state ends and is closed by the next one,
                          // so the two belong together in this order.
                          tour.Main().mnuHSub_Click();
                          return app::frmAbout::Current();
                      }});
    states.push_back({"about-closed", "the main window after a click closed About",
                      [](ScreenTour& tour) -> QWidget* {
                          app::frmAbout::Unload();
                          return &tour.Main();
                      }});
    states.push_back(FileMenuState("about-closed-file-menu",
                                   "File menu after About closed in Spring Details: Export open",
                                   [](ScreenTour&) {}));
    states.push_back(FileMenuState("about-closed-3d-file-menu",
                                   "File menu after About closed in the 3d View: Export disabled",
                                   [](ScreenTour& tour) {
                                       // The view is changed before About is opened, so the menu
                                       // is judged in the 3-D view after About has closed over it.
                                       tour.Main().mnuVTable_Click(10);
                                       AboutOpenedAndClosed(tour);
                                   }));
    // The click is handed over as a function because a modal dialog holds its caller until it
    // closes, so the picture has to be taken while that call is still running.
    states.push_back({"options", "Tools > Options", [](ScreenTour& tour) {
                          return tour.ShootModal("options",
                                                 [&tour] { tour.Main().mnuTOptions_Click(); });
                      }});
    states.push_back({"export", "File > Export > Results", [](ScreenTour& tour) {
                          return tour.ShootModal("export",
                                                 [&tour] { tour.Main().mnuFExportCustom_Click(); });
                      }});
    states.push_back({"custom-table", "Tools > Define Custom Table", [](ScreenTour& tour) {
                          return tour.ShootModal("custom-table",
                                                 [&tour] { tour.Main().mnuTDefineCustom_Click(); });
                      }});
    states.push_back(HelpOverDialogState("help-beside-options",
                                         "Help Topics left open, then Tools > Options",
                                         &app::frmMain::mnuTOptions_Click, false));
    states.push_back(HelpOverDialogState("help-over-options",
                                         "Help Topics left open, then Help in Tools > Options",
                                         &app::frmMain::mnuTOptions_Click, true));
    states.push_back(HelpOverDialogState("help-over-export",
                                         "Help Topics left open, then Help in Export Results",
                                         &app::frmMain::mnuFExportCustom_Click, true));
    states.push_back(HelpOverDialogState("help-over-custom-table",
                                         "Help Topics left open, then Help in Define Custom Table",
                                         &app::frmMain::mnuTDefineCustom_Click, true));
    states.push_back(HelpBesideEditorState());
    AddFileDialogStates(states);
    AddPrintStates(states);
    // These come last: they leave the rocker swept over the large range and may fill the custom
    // channels, which other states would then show.
    AddScrolledGridStates(states);
    return states;
}

}  // namespace screens
