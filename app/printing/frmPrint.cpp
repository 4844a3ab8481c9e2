/*
 * Runs the print dialog, from the choice of what to print to the preview or the finished run. The
 * constructor builds the controls, fills them from Settings.PrintOptions and starts with the
 * choices showing. DoPrint writes the controls back to the settings, has document_ filled, then
 * previews it or sends it to a printer or a PDF file. The flag previewOn_ decides what Cancel,
 * closing and resizing do, and SetPreviewMode switches it together with the window's size and
 * layout. Preview and print both use page_, so the paper and margins chosen in the set-up apply to
 * either.
 */
#include "frmPrint.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPageSetupDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>
#include <initializer_list>
#include <utility>

#include "CMousePointer.h"
#include "FileDialog.h"
#include "MLibGUI.h"
#include "MLibHelp.h"
#include "MServices.h"
#include "Messages.h"
#include "ModalDialog.h"
#include "PlotChart.h"
#include "PrintProgressWindow.h"
#include "PrintReport.h"
#include "ReportPainter.h"
#include "ReportPreview.h"
#include "SGlobals.h"
#include "frmMain.h"

namespace app {

using engine::Settings;

namespace {

// The window's normal size, twips.
inline constexpr int kNormalWidth = 5500;
inline constexpr int kNormalHeight = 5580;

const char* const kPdfFilter = "PDF files (*.pdf)|*.pdf";

// The presenter lives in a function's static and is handed out by reference, so that
// SetPageSetupPresenter can exchange it. It returns true only for an accepted dialog; the choice
// itself is left in the printer's page layout, where cmdSetup_Click reads it.
PageSetupPresenter& SetupPresenter() {
    static PageSetupPresenter presenter = [](QWidget* owner, QPrinter& printer) {
        QPageSetupDialog dialog(&printer, owner);
        return ExecModal(dialog) == QDialog::Accepted;
    };
    return presenter;
}

// Holds the check rather than its answer, so the printers are asked for at each print and not once
// for the program's run.
PrinterCheck& PrinterAvailable() {
    static PrinterCheck check = [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); };
    return check;
}

void ReportPrintFailure(const std::exception& error) {
    halvo::ShowMessageBox(
        "There was an error while printing.\r\rError was: " + DescriptionOf(error),
        halvo::kMsgExclamation, "");
}

// The division drops any remainder, so twips that are no whole number of pixels come out smaller;
// pixels turned into twips and back are unchanged.
int Pixels(int twips) { return twips / kTwipsPerPixel; }
int Twips(int pixels) { return pixels * kTwipsPerPixel; }

TwipsRect TwipsOf(const QWidget& widget) {
    return TwipsRect{Twips(widget.x()), Twips(widget.y()), Twips(widget.width()),
                     Twips(widget.height())};
}

}  // namespace

void PrintReportOnMainWindow(views::ReportDocument& document) {
    views::ReportContext context;
    context.refreshMain = [] {
        // The main window is looked up when the report calls back, not when the context is made;
        // without one, both callbacks do nothing.
        if (frmMain* main = MainWindow()) {
            main->RefreshGUI(false);
        }
    };
    // The picture the window's chart would give, whether or not it shows now.
    context.copyChart = [](const views::PlotSeries& plot) {
        if (frmMain* main = MainWindow()) {
            // Size and ratio go together: a chart of 400 by 300 on a screen of ratio 2 becomes a
            // picture of 800 by 600 device pixels.
            const QWidget& chart = *main->chtChart();
            CopyChartPicture(plot, chart.size(), chart.devicePixelRatioF());
        }
    };
    views::PrintReport(document, context);
}

// Returns the presenter it replaces, so that a caller can put it back afterwards; SetPrinterCheck
// works the same way.
PageSetupPresenter SetPageSetupPresenter(PageSetupPresenter presenter) {
    return std::exchange(SetupPresenter(), std::move(presenter));
}

PrinterCheck SetPrinterCheck(PrinterCheck check) {
    return std::exchange(PrinterAvailable(), std::move(check));
}

void ShowPrintDialog(QWidget* owner) {
    frmPrint dialog(owner);
    ExecModal(dialog);
}

frmPrint::frmPrint(QWidget* owner) : QDialog(owner) {
    CMousePointer pointer;
    pointer.SetPointer(kPointerHourglass);
    setObjectName("frmPrint");
    setWindowTitle("Print");
    // The printer's own paper until the set-up chooses another, with the report's margins.
    page_.paper = PageSetupOf(printer_.pageLayout()).paper;
    // Has to come before the steps below, which read the controls' geometry and write the saved
    // choices into them.
    BuildControls();
    // However small it is dragged, the window keeps room for every control of the choices,
    // with the margin they stand from its top left corner on the other two sides too.
    QRect controls;
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             chkPrintCoordinates_, chkChassisDetails_, optPrintCurrent_, optSelectedTables_,
             fraFrame_, cmdOK_, cmdCancel_, cmdPreview_, cmdSetup_, cmdHelp_}) {
        // The union starts from a null rectangle, which adds nothing of its own.
        controls |= control->geometry();
    }
    // QRect's right and bottom are the last pixels inside, hence the + 1. The buttons end at 355
    // and the frame at 361, with 8 at the left and top, so the minimum is 364 by 370.
    setMinimumSize(controls.right() + 1 + controls.left(), controls.bottom() + 1 + controls.top());

    // Centred on the screen at the normal size.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available =
        screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Kept as the area the preview falls back on when no screen can be found later.
    screenSize_ = available.size();
    normalSize_ = QSize(Pixels(kNormalWidth), Pixels(kNormalHeight));
    resize(normalSize_);
    move(available.left() + (screenSize_.width() - normalSize_.width()) / 2,
         available.top() + (screenSize_.height() - normalSize_.height()) / 2);

    LoadOptions();
    SetHelpContextId(*this, kHelpContextId);
    // Must follow the move above: this first call records the window's position as the one to
    // return to from the preview, and does the first layout.
    SetPreviewMode(false);
    cmdPreview_->setFocus();
}

frmPrint::~frmPrint() = default;

// Places the choices and buttons at fixed pixel positions and lays the preview, hidden at first,
// over them as a child of its own. Only the preview and Cancel are moved later, by resizeEvent.
void frmPrint::BuildControls() {
    const auto check = [this](QWidget* parent, const char* name, const char* caption) {
        auto* box = new QCheckBox(caption, parent);
        box->setObjectName(name);
        return box;
    };
    chkPrintCoordinates_ = check(this, "chkPrintCoordinates", "S&tatic Coordinates");
    chkPrintCoordinates_->setGeometry(8, 8, 240, 22);
    chkChassisDetails_ = check(this, "chkChassisDetails", "Chassis &details");
    chkChassisDetails_->setGeometry(8, 32, 240, 22);
    optPrintCurrent_ = new QRadioButton("&Current View", this);
    optPrintCurrent_->setObjectName("optPrintCurrent");
    optPrintCurrent_->setGeometry(8, 56, 240, 22);

    fraFrame_ = new QFrame(this);
    fraFrame_->setObjectName("fraFrame");
    fraFrame_->setFrameShape(QFrame::Box);
    fraFrame_->setFrameShadow(QFrame::Sunken);
    fraFrame_->setGeometry(8, 94, 250, 268);
    // The option button heads the frame, on its upper edge.
    optSelectedTables_ = new QRadioButton("Selected &Views:", this);
    // Both option buttons are children of the dialog itself, not of the frame: Qt makes radio
    // buttons exclusive among those of one parent, so moving this one into the frame would let
    // both be on.
    optSelectedTables_->setObjectName("optSelectedTables");
    // The button covers 84 to 105 and the frame's upper edge lies at 94, so without a filled
    // background the line would run through the caption.
    optSelectedTables_->setAutoFillBackground(true);
    optSelectedTables_->setGeometry(16, 84, 130, 22);
    optSelectedTables_->raise();

    tvwTables_ = new QTreeWidget(fraFrame_);
    tvwTables_->setObjectName("tvwTables");
    tvwTables_->setHeaderHidden(true);
    tvwTables_->setRootIsDecorated(false);
    tvwTables_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvwTables_->setGeometry(8, 16, 234, 214);
    // The selection shows only while the tree has the focus.
    QPalette palette = tvwTables_->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Inactive, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Inactive, QPalette::Text));
    tvwTables_->setPalette(palette);
    chkPageThrow_ = check(fraFrame_, "chkPageThrow", "&One table per page");
    chkPageThrow_->setGeometry(8, 238, 234, 22);

    const auto button = [this](const char* name, const char* caption, int top) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // A QDialog otherwise lets the push button with the focus take over Enter; this way Enter
        // stays with Preview, the default set below.
        b->setAutoDefault(false);
        b->setGeometry(268, top, 88, 26);
        return b;
    };
    cmdOK_ = button("cmdOK", "&Print", 8);
    cmdCancel_ = button("cmdCancel", "Cancel", 42);
    cmdPreview_ = button("cmdPreview", "P&review", 76);
    cmdPreview_->setDefault(true);
    cmdSetup_ = button("cmdSetup", "&Setup...", 110);
    cmdHelp_ = button("cmdHelp", "&Help", 144);

    // The print control: the preview of the finished pages with its zoom choices.
    vsPrinter_ = new QWidget(this);
    vsPrinter_->setObjectName("vsPrinter");
    vsPrinter_->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(vsPrinter_);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* zoom = new QToolBar(vsPrinter_);
    preview_ = new ReportPreview(vsPrinter_);
    preview_->setObjectName("previewPages");
    layout->addWidget(zoom);
    layout->addWidget(preview_);
    const auto addZoom = [this, zoom](const char* caption, auto choose) {
        connect(zoom->addAction(caption), &QAction::triggered, this, choose);
    };
    addZoom("Whole &Page", [this] { preview_->SetZoom(PreviewZoom::WholePage); });
    addZoom("Page &Width", [this] { preview_->SetZoom(PreviewZoom::PageWidth); });
    addZoom("&Two Pages", [this] { preview_->SetZoom(PreviewZoom::TwoPages); });
    addZoom("Thumb&nail", [this] { preview_->SetZoom(PreviewZoom::Thumbnail); });
    zoom->addSeparator();
    // At the first page this asks for page 0, which ShowPage ignores; Next Page at the last page
    // ends the same way.
    addZoom("Previous Page", [this] { preview_->ShowPage(preview_->CurrentPage() - 1); });
    addZoom("Next Page", [this] { preview_->ShowPage(preview_->CurrentPage() + 1); });
    vsPrinter_->hide();

    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdPreview_, &QPushButton::clicked, this, [this] { cmdPreview_Click(); });
    connect(cmdSetup_, &QPushButton::clicked, this, [this] { cmdSetup_Click(); });
    connect(cmdHelp_, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    // The clicked signal comes from the user's clicks and not from setChecked, so ApplyChoices has
    // to call EnableTableList itself.
    connect(optPrintCurrent_, &QRadioButton::clicked, this, [this] { EnableTableList(); });
    connect(optSelectedTables_, &QRadioButton::clicked, this, [this] { EnableTableList(); });
    // A click on a node turns its mark over, on the text as on the box; so does Space.
    connect(tvwTables_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { tvwTables_NodeClick(node); });
    // The filter sees the tree's key presses before the tree does, which lets the dialog handle
    // Space.
    tvwTables_->installEventFilter(this);

    setTabOrder(cmdPreview_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);
    setTabOrder(cmdCancel_, cmdSetup_);
    setTabOrder(cmdSetup_, cmdHelp_);
    setTabOrder(cmdHelp_, preview_);
    setTabOrder(preview_, chkPrintCoordinates_);
    setTabOrder(chkPrintCoordinates_, chkChassisDetails_);
    setTabOrder(chkChassisDetails_, optSelectedTables_);
    setTabOrder(optSelectedTables_, chkPageThrow_);
    setTabOrder(chkPageThrow_, tvwTables_);
    setTabOrder(tvwTables_, optPrintCurrent_);
}

void frmPrint::ApplyChoices(const PrintChoices& choices) {
    const QSignalBlocker blockTree(tvwTables_);
    chkPrintCoordinates_->setChecked(choices.coordinates);
    chkPageThrow_->setChecked(choices.pageThrow);
    chkPageThrow_->setEnabled(choices.pageThrowEnabled);
    chkChassisDetails_->setChecked(choices.chassisDetails);
    chkChassisDetails_->setEnabled(choices.chassisDetailsEnabled);
    optSelectedTables_->setChecked(choices.selectedViews);
    optPrintCurrent_->setChecked(!choices.selectedViews);
    EnableTableList();
    // The nodes are made anew in the order of PrintViewNames; Choices relies on that order, since
    // it matches nodes to the ticked entries by row alone.
    tvwTables_->clear();
    const std::array<std::string, kPrintViewCount> names = PrintViewNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto* node = new QTreeWidgetItem(tvwTables_, {QString::fromStdString(names[i])});
        // ItemIsUserCheckable is left out on purpose of the click handling: with it Qt would turn
        // the mark over on a click on the box, and tvwTables_NodeClick would turn it straight
        // back.
        node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        node->setCheckState(0, choices.ticked[i] ? Qt::Checked : Qt::Unchecked);
    }
}

PrintChoices frmPrint::Choices() const {
    PrintChoices choices;
    choices.coordinates = chkPrintCoordinates_->isChecked();
    choices.chassisDetails = chkChassisDetails_->isChecked();
    choices.chassisDetailsEnabled = chkChassisDetails_->isEnabled();
    choices.pageThrow = chkPageThrow_->isChecked();
    choices.pageThrowEnabled = chkPageThrow_->isEnabled();
    choices.selectedViews = optSelectedTables_->isChecked();
    // The second bound covers a tree that is not filled yet; the entries without a node keep their
    // default.
    for (int i = 0; i < kPrintViewCount && i < tvwTables_->topLevelItemCount(); ++i) {
        choices.ticked[static_cast<std::size_t>(i)] =
            tvwTables_->topLevelItem(i)->checkState(0) == Qt::Checked;
    }
    return choices;
}

void frmPrint::LoadOptions() {
    ApplyChoices(LoadPrintChoices(Settings.PrintOptions, Settings.ViewState.ViewType));
}

void frmPrint::SaveOptions() { SavePrintChoices(Choices(), Settings.PrintOptions); }

void frmPrint::EnableTableList() { tvwTables_->setEnabled(optSelectedTables_->isChecked()); }

// Returns true when the caller may regard the work as done, and false after a failure, which has
// then been shown, or a run the user stopped.
bool frmPrint::DoPrint(bool preview) {
    CMousePointer pointer;
    pointer.SetPointer(kPointerHourglass);
    // Saved before anything can fail, so the choices are kept even when the run fails or is
    // cancelled.
    SaveOptions();
    try {
        PrintReportOnMainWindow(document_);
        if (!preview) {
            return PrintDocument();
        }
        // The preview is opened before it gets its pages, because ReportPreview takes its scale
        // from the size of its viewport.
        SetPreviewMode(true);
        preview_->ShowDocument(printer_, document_, page_);
        return true;
    } catch (const std::exception& error) {
        ReportPrintFailure(error);
        return false;
    }
}

bool frmPrint::PrintDocument() {
    // The first call fetches the check in force, the second runs it.
    if (PrinterAvailable()()) {
        // Set for each run, so that the pages go to the printer whatever output format printer_
        // held before.
        printer_.setOutputFormat(QPrinter::NativeFormat);
        const QString queue = printer_.printerName();
        PrintProgressWindow progress(
            this,
            InstalledPrinterDevice(queue.toStdString(),
                                   QPrinterInfo::printerInfo(queue).location().toStdString()));
        // The callbacks from Progress point into the progress window, which therefore has to live
        // until PaintReport returns.
        return PaintReport(printer_, document_, page_, progress.Progress()) ==
               PrintOutcome::Printed;
    }
    // No printer installed: the pages go to a PDF file of the user's choosing.
    std::string path;
    std::string name;
    std::string extension;
    std::int32_t filterIndex = 0;
    if (GetFileName(this, fdmSaveAs, kPdfFilter, engine::Setup.FileInfo.DataDir, path, name,
                    extension, false, filterIndex)) {
        PrintProgressWindow progress(this, PdfPrinterDevice(path));
        return WriteReportPdf(document_, path, page_, progress.Progress()) == PrintOutcome::Printed;
    }
    return true;
}

void frmPrint::SetPreviewMode(bool on) {
    CMousePointer pointer;
    pointer.SetPointer(kPointerHourglass);
    if (!positionSaved_) {
        savedPosition_ = pos();
        positionSaved_ = true;
    }
    if (on) {
        // The flag is set before the window changes size, since the resize events that follow lay
        // the window out by it.
        previewOn_ = true;
        // Brings the preview above the choices, which stay in place beneath it; resizeEvent then
        // lifts Cancel above the preview.
        vsPrinter_->raise();
        // Taken again at each opening, as the user may have moved the window since the last time.
        savedPosition_ = pos();
        const QScreen* screen = QGuiApplication::primaryScreen();
        FillAvailableArea(*this, screen != nullptr ? screen->availableGeometry()
                                                   : QRect(QPoint(0, 0), screenSize_));
        vsPrinter_->show();
    } else {
        previewOn_ = false;
        vsPrinter_->hide();
        move(savedPosition_);
        // Leaving the preview gives the normal size, not a size the user had dragged the window
        // to.
        resize(normalSize_);
    }
    // The layout follows the flag even when the size did not change.
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
}

void frmPrint::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The layout is reckoned in twips from the window's size, the mode and the places of Cancel
    // and OK, and turned back into pixels for the widgets. It also supplies the caption of Cancel.
    const PrintDialogLayout layout = LayOutPrintDialog(Twips(width()), Twips(height()), previewOn_,
                                                       TwipsOf(*cmdCancel_), TwipsOf(*cmdOK_));
    vsPrinter_->setGeometry(Pixels(layout.preview.left), Pixels(layout.preview.top),
                            Pixels(layout.preview.width), Pixels(layout.preview.height));
    cmdCancel_->move(Pixels(layout.cancelLeft), Pixels(layout.cancelTop));
    cmdCancel_->setText(QString::fromStdString(layout.cancelCaption));
    if (previewOn_) {
        cmdCancel_->raise();
    }
}

void frmPrint::closeEvent(QCloseEvent* event) {
    // In preview the close box only goes back to the choices.
    if (previewOn_) {
        // Ignoring the event is what keeps the dialog open.
        event->ignore();
        SetPreviewMode(false);
        return;
    }
    QDialog::closeEvent(event);
}

// Escape arrives here too, so in the preview it leads back to the choices just as Cancel does.
void frmPrint::reject() { cmdCancel_Click(); }

bool frmPrint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tvwTables_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            // One mark turned over for each press, however long the key is held.
            if (!key->isAutoRepeat()) {
                tvwTables_NodeClick(tvwTables_->currentItem());
            }
            // Repeats are swallowed as well, so the tree never acts on a plain Space; with a
            // modifier held, the key goes on to the tree.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPrint::tvwTables_NodeClick(QTreeWidgetItem* node) {
    // The tree has no current item until one is chosen, so Space can arrive here with null.
    if (node != nullptr) {
        node->setCheckState(0, node->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void frmPrint::cmdOK_Click() {
    // A report that failed or that the user stopped leaves the dialog as it was.
    if (DoPrint(false)) {
        accept();
    }
}

void frmPrint::cmdCancel_Click() {
    if (previewOn_) {
        SetPreviewMode(false);
    } else {
        // Named with its class because the dialog's own reject calls this method, and an
        // unqualified call would recurse without end.
        QDialog::reject();
    }
}

// The result is not needed: a failure has already been shown, and the dialog stays open either
// way.
void frmPrint::cmdPreview_Click() { (void)DoPrint(true); }

void frmPrint::cmdSetup_Click() {
    CMousePointer pointer;
    pointer.SetPointer(kPointerHourglass);
    try {
        // Laying out or painting leaves printer_ with zero margins and an orientation taken from
        // the pages, so the set-up starts afresh from the saved orientation and page_.
        document_.SetOrientation(Settings.PrintOptions.PaperOrientation);
        (void)printer_.setPageLayout(PageLayoutOf(page_, document_.Orientation()));
        // The paper and margins stay with the dialog; the orientation is the report's.
        if (SetupPresenter()(this, printer_)) {
            // Skipped when the dialog is dismissed, so the earlier paper and margins stay in
            // force.
            page_ = PageSetupOf(printer_.pageLayout());
        }
        document_.SetOrientation(printer_.pageLayout().orientation() == QPageLayout::Landscape
                                     ? views::kOrientationLandscape
                                     : views::kOrientationPortrait);
        // Puts the orientation where the next set-up starts from; paper and margins are not
        // written to the settings here.
        Settings.PrintOptions.PaperOrientation = document_.Orientation();
    } catch (const std::exception& error) {
        ReportPrintFailure(error);
    }
}

void frmPrint::cmdHelp_Click() { ShowHelpTopic(this, kHelpContextId); }

}  // namespace app
