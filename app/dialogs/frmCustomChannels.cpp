/*
 * Lets the user tick channels in a tree and order the ticked ones in a list. The working list
 * lives in a CustomChannelChooser: ticks and moves go to it first, and ShowChosen then rebuilds
 * the right-hand list from it, so that list is a view and holds no state of its own apart from the
 * current row. The chooser starts from the table in engine::Settings, and OK hands that table back
 * to it to be written. The tick, move and OK handlers all use the chooser, so FormLoad has to
 * create it before the user can act.
 */
#include "frmCustomChannels.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>

#include "MChannels.h"
#include "MLibGUI.h"
#include "MLibHelp.h"
#include "Messages.h"
#include "ModalDialog.h"
#include "SGlobals.h"

namespace app {

namespace {

// Tree nodes and list entries carry their channel number under this role; the name is for display.
constexpr int kTagRole = Qt::UserRole;

}  // namespace

void frmCustomChannels::Raise(QWidget* owner) {
    frmCustomChannels dialog(owner);
    ExecModal(dialog);
}

frmCustomChannels::frmCustomChannels(QWidget* owner) : QDialog(owner) {
    setObjectName("frmCustomChannels");
    setWindowTitle("Define Custom Table");
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* lists = new QGridLayout;
    auto* available = new QLabel("Available channels:", this);
    auto* selected = new QLabel("Selected channels:", this);
    tvwChannels_ = new QTreeWidget(this);
    tvwChannels_->setObjectName("tvwChannels");
    tvwChannels_->setHeaderHidden(true);
    tvwChannels_->setRootIsDecorated(false);
    tvwChannels_->setColumnCount(1);
    tvwChannels_->setMinimumSize(240, 360);
    lstSelected_ = new QListWidget(this);
    lstSelected_->setObjectName("lstSelected");
    lstSelected_->setMinimumSize(240, 360);
    available->setBuddy(tvwChannels_);
    selected->setBuddy(lstSelected_);
    lists->addWidget(available, 0, 0);
    lists->addWidget(selected, 0, 1);
    lists->addWidget(tvwChannels_, 1, 0);
    lists->addWidget(lstSelected_, 1, 1);

    auto* moves = new QVBoxLayout;
    auto* cmdMoveUp = new QPushButton("Move &Up", this);
    cmdMoveUp->setObjectName("cmdMoveUp");
    auto* cmdMoveDown = new QPushButton("Move &Down", this);
    cmdMoveDown->setObjectName("cmdMoveDown");
    moves->addWidget(cmdMoveUp);
    moves->addWidget(cmdMoveDown);
    moves->addStretch();
    lists->addLayout(moves, 1, 2);
    layout->addLayout(lists);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    auto* cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    auto* cmdHelp = new QPushButton("&Help", this);
    cmdHelp->setObjectName("cmdHelp");
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdHelp);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(cmdMoveUp, &QPushButton::clicked, this, [this] { cmdMoveUp_Click(); });
    connect(cmdMoveDown, &QPushButton::clicked, this, [this] { cmdMoveDown_Click(); });
    // The signal reports any change to an item, a tick as well as new text or data, and it is
    // already connected when FormLoad fills the tree. That is why the filling blocks it.
    connect(tvwChannels_, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* node) { tvwChannels_NodeCheck(node); });

    FormLoad();
}

frmCustomChannels::~frmCustomChannels() = default;

void frmCustomChannels::FormLoad() {
    adjustSize();
    // Made ahead of the try block, so that when loading fails further down the dialog still has a
    // working list for its handlers.
    chooser_ = std::make_unique<CustomChannelChooser>(engine::Settings.CustomChannels);
    try {
        RestoreFormPosition(*this, -1, -1);
        SetHelpContextId(*this, kHelpContextId);
        // Filled without the check event: loading ticks nothing new.
        const QSignalBlocker blocker(tvwChannels_);
        for (const ChannelItem& channel : AvailableChannels()) {
            auto* node = new QTreeWidgetItem(tvwChannels_,
                                             QStringList(QString::fromStdString(channel.name)));
            node->setData(0, kTagRole, channel.channel);
            // These flags replace the default ones: a node can be ticked and selected, but not
            // dragged.
            node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            node->setCheckState(0,
                                chooser_->IsChosen(channel.channel) ? Qt::Checked : Qt::Unchecked);
        }
        ShowChosen(-1);
    } catch (const std::exception& error) {
        halvo::ShowMessageBox(kCustomChannelsLoadErrorText + std::string(error.what()),
                              halvo::kMsgCritical, "");
    }
}

// Rebuilds the whole list. Clearing it also loses the current row, so callers work out the row to
// select beforehand and pass it in; -1 leaves no entry current.
void frmCustomChannels::ShowChosen(int selected) {
    lstSelected_->clear();
    for (const std::int32_t channel : chooser_->Chosen()) {
        auto* entry = new QListWidgetItem(QString::fromStdString(engine::Channels(channel).Name),
                                          lstSelected_);
        entry->setData(kTagRole, channel);
    }
    lstSelected_->setCurrentRow(selected);
}

void frmCustomChannels::tvwChannels_NodeCheck(QTreeWidgetItem* node) {
    chooser_->NodeCheck(node->data(0, kTagRole).toInt(), node->checkState(0) == Qt::Checked);
    // Keeps the current row while it still exists. With row 2 current and two channels left, 2 < 2
    // fails and nothing stays selected; row 1 would be kept, whichever channel stands there now.
    ShowChosen(lstSelected_->currentRow() < static_cast<int>(chooser_->Chosen().size())
                   ? lstSelected_->currentRow()
                   : -1);
}

void frmCustomChannels::cmdMoveUp_Click() {
    // The chooser gets the current row, -1 when there is none, and returns the row to select after
    // the move. Both happen before ShowChosen clears the list.
    ShowChosen(chooser_->MoveUp(lstSelected_->currentRow()));
}

void frmCustomChannels::cmdMoveDown_Click() {
    ShowChosen(chooser_->MoveDown(lstSelected_->currentRow()));
}

void frmCustomChannels::cmdOK_Click() {
    try {
        chooser_->Commit(engine::Settings.CustomChannels);
    } catch (const std::exception&) {
        // The dialog closes without a message; what was added so far stays.
    }
    accept();
}

// Escape and the close box end in reject() too, so they drop the working list in the same way.
void frmCustomChannels::cmdCancel_Click() { reject(); }

void frmCustomChannels::cmdHelp_Click() { ShowHelpTopic(this, kHelpContextId); }

void frmCustomChannels::done(int result) {
    // accept() and reject() both lead here. The flag limits saving the position to the first call,
    // and the save comes before the base class hides the window.
    if (!unloaded_) {
        unloaded_ = true;
        SaveFormPosition(*this, false);
    }
    QDialog::done(result);
}

}  // namespace app
