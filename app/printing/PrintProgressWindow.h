// The small modal window that shows while the report goes to the printer or into a PDF
// file: "Printing...", the device, the page in hand and Cancel, which stops the run once
// that page is done. Its texts are PrintProgressTexts'.
#pragma once

#include <QDialog>

#include "CMousePointer.h"
#include "PrintProgressTexts.h"
#include "ReportPainter.h"

class QLabel;
class QPushButton;

namespace app {

class PrintProgressWindow : public QDialog {
    Q_OBJECT

public:
    PrintProgressWindow(QWidget* owner, const PrintDevice& device);

    // What a print run calls: each page shown here before it is painted, and Cancel
    // asked after it.
    PrintProgress Progress();

    // Shows the window at the page and lets it draw itself and take a click on Cancel.
    void ShowPage(int page);
    bool CancelRequested() const { return cancelRequested_; }
    void cmdCancel_Click();

signals:
    // The page line shows the page; Cancel pressed now stops the run after that page.
    void PageShown(int page);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QLabel* lblDevice_ = nullptr;
    QLabel* lblPage_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    bool cancelRequested_ = false;
    // The arrow over the window while the report keeps the hourglass elsewhere.
    CMousePointer pointer_;
};

}  // namespace app
