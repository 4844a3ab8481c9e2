#include "PrintProgressWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "SGlobals.h"

namespace app {
namespace {

// The widest the device line is drawn; a longer one (a deep PDF path) loses its middle
// on the window and stays whole in its tool tip.
inline constexpr int kLineWidth = 420;
inline constexpr int kPointerArrow = 0;

}  // namespace

PrintProgressWindow::PrintProgressWindow(QWidget* owner, const PrintDevice& device)
    : QDialog(owner) {
    setObjectName("frmPrintProgress");
    setWindowTitle(engine::kAppTitle);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    pointer_.SetPointer(kPointerArrow);

    auto* lblPrinting = new QLabel(kPrintingText, this);
    lblPrinting->setObjectName("lblPrinting");
    lblDevice_ = new QLabel(this);
    lblDevice_->setObjectName("lblDevice");
    const QString deviceLine = QString::fromStdString(PrintDeviceLine(device));
    lblDevice_->setText(fontMetrics().elidedText(deviceLine, Qt::ElideMiddle, kLineWidth));
    lblDevice_->setToolTip(deviceLine);
    lblPage_ = new QLabel(this);
    lblPage_->setObjectName("lblPage");
    lblPage_->setMinimumWidth(
        fontMetrics().horizontalAdvance(QString::fromStdString(PrintPageLine(9999))));
    cmdCancel_ = new QPushButton("Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 12);
    layout->addWidget(lblPrinting);
    layout->addWidget(lblDevice_);
    layout->addWidget(lblPage_);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

PrintProgress PrintProgressWindow::Progress() {
    return PrintProgress{[this](int page) { ShowPage(page); }, [this] { return cancelRequested_; }};
}

void PrintProgressWindow::ShowPage(int page) {
    lblPage_->setText(QString::fromStdString(PrintPageLine(page)));
    if (!isVisible()) {
        show();
    }
    // The report runs on this thread: the window draws and takes clicks only here.
    QCoreApplication::processEvents();
    emit PageShown(page);
}

void PrintProgressWindow::cmdCancel_Click() {
    cancelRequested_ = true;
    cmdCancel_->setEnabled(false);
}

void PrintProgressWindow::closeEvent(QCloseEvent* event) {
    // The window goes when the run has stopped; closing it asks for that.
    event->ignore();
    cmdCancel_Click();
}

void PrintProgressWindow::reject() { cmdCancel_Click(); }

}  // namespace app
