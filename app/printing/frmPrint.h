// The "Print" dialog: what the report holds (the static coordinates, the chassis details,
// the current view or the ticked views, one table per page), printer set-up, a preview
// of the finished pages inside the window enlarged to the screen, and printing. A
// machine without a printer prints to a PDF file instead. The rules behind it are
// widget-free in PrintChoices; the report itself is PrintReport's.
#pragma once

#include <QDialog>
#include <QPrinter>
#include <functional>

#include "PrintChoices.h"
#include "ReportDocument.h"
#include "ReportLayout.h"

class QCheckBox;
class QFrame;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace app {

class ReportPreview;

// Writes the report into the document on the main window's view state, redisplaying
// the main window as the report starts and ends.
void PrintReportOnMainWindow(views::ReportDocument& document);

// The printer set-up: shows a page set-up dialog for the printer and says whether it was
// accepted. Tests replace it so that no modal dialog runs.
using PageSetupPresenter = std::function<bool(QWidget* owner, QPrinter& printer)>;
PageSetupPresenter SetPageSetupPresenter(PageSetupPresenter presenter);

// Whether a printer is installed; tests say none, so printing goes to a PDF file.
using PrinterCheck = std::function<bool()>;
PrinterCheck SetPrinterCheck(PrinterCheck check);

// File > Print: a fresh dialog, modal.
void ShowPrintDialog(QWidget* owner);

class frmPrint : public QDialog {
    Q_OBJECT

public:
    // Form_Load: the options into the controls, centred on the screen at its normal size.
    explicit frmPrint(QWidget* owner);
    ~frmPrint() override;

    void LoadOptions();
    void SaveOptions();
    // Builds the report, then shows the preview or prints it; false when it failed
    // (reported) or the user stopped the printing.
    bool DoPrint(bool preview);
    void SetPreviewMode(bool on);
    void EnableTableList();

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdPreview_Click();
    void cmdSetup_Click();
    void cmdHelp_Click();
    // A click on the node, or Space on the tree with the node selected: its mark is turned
    // over.
    void tvwTables_NodeClick(QTreeWidgetItem* node);

    static constexpr int kHelpContextId = 223;

    bool InPreview() const { return previewOn_; }
    const views::ReportDocument& Document() const { return document_; }
    QPrinter& Printer() { return printer_; }
    const views::PageSetup& Page() const { return page_; }
    ReportPreview* Preview() const { return preview_; }
    QTreeWidget* Tables() const { return tvwTables_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ApplyChoices(const PrintChoices& choices);
    PrintChoices Choices() const;
    // False when the user stopped it part-way.
    bool PrintDocument();

    QPrinter printer_{QPrinter::HighResolution};
    // The paper and margins of the printer set-up, for preview and print alike.
    views::PageSetup page_;
    views::ReportDocument document_;
    PrintChoices loaded_;
    bool previewOn_ = false;
    QSize normalSize_;
    QSize screenSize_;
    QPoint savedPosition_;
    bool positionSaved_ = false;

    QCheckBox* chkPrintCoordinates_ = nullptr;
    QCheckBox* chkChassisDetails_ = nullptr;
    QRadioButton* optPrintCurrent_ = nullptr;
    QRadioButton* optSelectedTables_ = nullptr;
    QFrame* fraFrame_ = nullptr;
    QTreeWidget* tvwTables_ = nullptr;
    QCheckBox* chkPageThrow_ = nullptr;
    QWidget* vsPrinter_ = nullptr;
    ReportPreview* preview_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdPreview_ = nullptr;
    QPushButton* cmdSetup_ = nullptr;
    QPushButton* cmdHelp_ = nullptr;
};

}  // namespace app
