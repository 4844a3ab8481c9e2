// The Define Custom Table dialog: the channels to tick on the left, the chosen ones in
// table order on the right with Move Up and Move Down. OK makes the choice the Custom
// Table's; any other way out leaves the table as it was.
#pragma once

#include <QDialog>
#include <memory>

#include "CustomChannelChooser.h"

class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace app {

class frmCustomChannels : public QDialog {
    Q_OBJECT

public:
    // Shows the dialog modally over the owner and returns when it has closed.
    static void Raise(QWidget* owner);

    // Loads the dialog from Settings.CustomChannels without showing it.
    explicit frmCustomChannels(QWidget* owner = nullptr);
    ~frmCustomChannels() override;

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdMoveUp_Click();
    void cmdMoveDown_Click();

    QTreeWidget* tvwChannels() const { return tvwChannels_; }
    QListWidget* lstSelected() const { return lstSelected_; }

    static constexpr int kHelpContextId = 233;

protected:
    void done(int result) override;

private:
    void FormLoad();
    void tvwChannels_NodeCheck(QTreeWidgetItem* node);
    // The list shows the working list again, the entry at selected chosen.
    void ShowChosen(int selected);

    std::unique_ptr<CustomChannelChooser> chooser_;
    QTreeWidget* tvwChannels_ = nullptr;
    QListWidget* lstSelected_ = nullptr;
    bool unloaded_ = false;
};

inline constexpr const char* kCustomChannelsLoadErrorText =
    "There was an error while loading frmCustomChannels. Error was: ";

}  // namespace app
