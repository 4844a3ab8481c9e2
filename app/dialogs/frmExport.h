// The Export Results dialog: the export type, the views of a "selected views" export and
// the header lines, then the file name and the export itself. It opens with the choices
// of the export options and stores them back only through Export...
#pragma once

#include <QDialog>
#include <array>

#include "ExportChoices.h"

class QCheckBox;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace app {

class frmExport : public QDialog {
    Q_OBJECT

public:
    // Shows the dialog modally to the owner's window and returns when it has closed.
    static void Raise(QWidget* owner);

    // Loads the dialog from the export options without showing it.
    frmExport();

    // The choices the controls show now.
    ExportChoices Choices() const;

    void optExportType_Click(int index);
    // Stores the choices, asks for the file and exports; closes the dialog in any case.
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    QRadioButton* optExportType(int index) const {
        return optExportType_[static_cast<std::size_t>(index)];
    }
    QTreeWidget* tvwViews() const { return tvwViews_; }
    QCheckBox* chkExportHeader() const { return chkExportHeader_; }

    static constexpr int kHelpContextId = 222;

protected:
    void done(int result) override;

private:
    void FormLoad();

    std::array<QRadioButton*, 3> optExportType_{};
    QTreeWidget* tvwViews_ = nullptr;
    QCheckBox* chkExportHeader_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdHelp_ = nullptr;
    bool unloaded_ = false;
};

inline constexpr const char* kExportLoadErrorText =
    "There was an error while loading frmCustomExport. Error was: ";

}  // namespace app
