/*
 * Moves the export choices between the stored options, the controls and the export itself.
 * FormLoad turns the options into an ExportChoices and sets the controls from it, and Choices()
 * reads the controls back into one. The Export button then stores that result, asks for a file
 * name and runs the export, in this order. Two numberings have to agree in both directions: the
 * type buttons count from 0, and the view types count from 1 but index the views array from 0.
 */
#include "frmExport.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>

#include "CMousePointer.h"
#include "FileDialog.h"
#include "MLibGUI.h"
#include "MLibHelp.h"
#include "Messages.h"
#include "ModalDialog.h"
#include "SGlobals.h"
#include "ShellServices.h"

namespace app {

namespace {

const char* const kExportFilter = "*.txt|*.txt";
// Each tree item keeps its view type here, so Choices() does not depend on the order of the rows.
constexpr int kTagRole = Qt::UserRole;

}  // namespace

void frmExport::Raise(QWidget* owner) {
    // Shown without an owner, as a window of its own, yet modal to the window it was
    // opened from.
    frmExport dialog;
    ExecModal(dialog, owner);
}

frmExport::frmExport() {
    setObjectName("frmExport");
    setWindowTitle("Export Results");
    // A fixed dialog border: a title and a close box, neither minimise nor maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* fraGeneralExport = new QFrame(this);
    fraGeneralExport->setObjectName("fraGeneralExport");
    auto* general = new QVBoxLayout(fraGeneralExport);
    general->setContentsMargins(0, 0, 0, 0);
    // The order fixes the meaning of the index: 0 for all channels, 1 for the current view, 2 for
    // selected views. The same number is the typeButton of the choices, so reordering the captions
    // would change what a stored choice means.
    const char* const captions[] = {"&All Channels", "&Current View", "&Selected Views:"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(captions[i], fraGeneralExport);
        button->setObjectName(QString("optExportType%1").arg(i));
        // The index is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        connect(button, &QRadioButton::clicked, this, [this, i] { optExportType_Click(i); });
        optExportType_[static_cast<std::size_t>(i)] = button;
        general->addWidget(button);
    }
    auto* fraFrame = new QFrame(fraGeneralExport);
    fraFrame->setObjectName("fraFrame1");
    auto* frame = new QVBoxLayout(fraFrame);
    frame->setContentsMargins(20, 0, 0, 0);
    tvwViews_ = new QTreeWidget(fraFrame);
    tvwViews_->setObjectName("tvwViews");
    tvwViews_->setHeaderHidden(true);
    tvwViews_->setRootIsDecorated(false);
    tvwViews_->setColumnCount(1);
    tvwViews_->setMinimumSize(260, 230);
    frame->addWidget(tvwViews_);
    general->addWidget(fraFrame);
    chkExportHeader_ = new QCheckBox("&Write header", fraGeneralExport);
    chkExportHeader_->setObjectName("chkExportHeader");
    general->addWidget(chkExportHeader_);
    layout->addWidget(fraGeneralExport);

    auto* fraButtons = new QFrame(this);
    fraButtons->setObjectName("fraButtons");
    auto* buttons = new QHBoxLayout(fraButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    cmdOK_ = new QPushButton("&Export...", fraButtons);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton("Cancel", fraButtons);
    cmdCancel_->setObjectName("cmdCancel");
    cmdHelp_ = new QPushButton("&Help", fraButtons);
    cmdHelp_->setObjectName("cmdHelp");
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    buttons->addWidget(cmdHelp_);
    layout->addWidget(fraButtons);
    // Ties the dialog to the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp_, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });

    FormLoad();
}

void frmExport::FormLoad() {
    adjustSize();
    try {
        RestoreFormPosition(*this, -1, -1);
        SetHelpContextId(*this, kHelpContextId);
        const ExportChoices choices = ExportChoicesOf(engine::Settings.ExportOptions);
        chkExportHeader_->setChecked(choices.header);
        // The buttons share a parent and exclude one another, so ticking the stored type next
        // unticks this one again, unless the stored type is button 0 itself.
        optExportType_[0]->setChecked(true);
        optExportType_[static_cast<std::size_t>(choices.typeButton)]->setChecked(true);
        // Ticking a button from code does not emit clicked, so the handler is called directly to
        // enable or disable the tree for the stored type.
        optExportType_Click(choices.typeButton);
        for (const ExportViewItem& view : ExportViewItems()) {
            auto* item =
                new QTreeWidgetItem(tvwViews_, QStringList(QString::fromStdString(view.name)));
            item->setData(0, kTagRole, view.viewType);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            // View types count from 1: type 3 reads views[2].
            item->setCheckState(0, choices.views[static_cast<std::size_t>(view.viewType - 1)]
                                       ? Qt::Checked
                                       : Qt::Unchecked);
        }
    } catch (const std::exception& error) {
        // A failure part way leaves the controls as far as they were set, and the dialog still
        // opens.
        halvo::ShowMessageBox(kExportLoadErrorText + std::string(error.what()), halvo::kMsgCritical,
                              "");
    }
}

ExportChoices frmExport::Choices() const {
    // Starts from the stored options, not from blank choices, so a view that has no row in the
    // tree keeps its stored flag.
    ExportChoices choices = ExportChoicesOf(engine::Settings.ExportOptions);
    for (int i = 0; i < 3; ++i) {
        if (optExportType_[static_cast<std::size_t>(i)]->isChecked()) {
            choices.typeButton = i;
        }
    }
    choices.header = chkExportHeader_->isChecked();
    for (int i = 0; i < tvwViews_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = tvwViews_->topLevelItem(i);
        const int view = item->data(0, kTagRole).toInt();
        // Skips a type that would index outside the array. An item without a number reads as 0 and
        // is skipped as well.
        if (view >= 1 && view <= kExportViewCount) {
            choices.views[static_cast<std::size_t>(view - 1)] = item->checkState(0) == Qt::Checked;
        }
    }
    return choices;
}

// Disabling the tree leaves its ticks alone. Choices() reads them whichever type is selected, so
// they are stored even for an export that does not use them.
void frmExport::optExportType_Click(int index) { tvwViews_->setEnabled(ExportViewsEnabled(index)); }

void frmExport::cmdOK_Click() {
    try {
        CMousePointer pointer;
        pointer.SetPointer(kPointerHourglass);
        // Stored before the file is asked for: a cancelled file dialog keeps them.
        const ExportChoices choices = Choices();
        StoreExportChoices(choices, engine::Settings.ExportOptions);
        // The call needs all four variables, but the export uses just the path.
        std::string path, name, extension;
        std::int32_t filterIndex = 0;
        if (GetFileName(this, fdmSaveAs, kExportFilter,
                        engine::Settings.ExportOptions.ExportFilePath, path, name, extension, false,
                        filterIndex)) {
            (void)Services().RunExport(engine::Settings.ExportOptions.ExportType, path, false);
        }
    } catch (const std::exception&) {
        // The dialog closes without a message; the export reports its own failures.
    }
    // Reached after an export, a cancelled file dialog and an exception alike.
    accept();
}

void frmExport::cmdCancel_Click() { reject(); }

void frmExport::cmdHelp_Click() { ShowHelpTopic(this, kHelpContextId); }

void frmExport::done(int result) {
    // Saves the position once, while the window is still up, even if done() is called again.
    if (!unloaded_) {
        unloaded_ = true;
        SaveFormPosition(*this, false);
    }
    QDialog::done(result);
}

}  // namespace app
