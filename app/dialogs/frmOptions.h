// The Options dialog: the display units for lengths, mass and force, and spring rates.
// OK writes the unit labels, rebuilds the unit and channel tables and redisplays in the
// new units; the labels reach the settings store at shutdown.
#pragma once

#include <QDialog>

#include "UnitChoices.h"

class QRadioButton;
class QTabWidget;

namespace app {

class frmOptions : public QDialog {
    Q_OBJECT

public:
    explicit frmOptions(QWidget* owner);

    // Tools > Options: the dialog, modal, from the labels in the unit table.
    static void ShowModal(QWidget* owner);

    void DisplayOptions();
    void ApplyOptions();
    UnitChoices Choices() const;

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    static constexpr int kHelpContextId = 253;

    QRadioButton* optin() const { return optin_; }
    QRadioButton* optmm() const { return optmm_; }
    QRadioButton* optMassKg() const { return optMassKg_; }
    QRadioButton* optMasslbs() const { return optMasslbs_; }
    QRadioButton* optKgmm() const { return optKgmm_; }
    QRadioButton* optNmm() const { return optNmm_; }
    QRadioButton* optLbsin() const { return optLbsin_; }

protected:
    void done(int result) override;

private:
    QTabWidget* tabMain_ = nullptr;
    QRadioButton* optin_ = nullptr;
    QRadioButton* optmm_ = nullptr;
    QRadioButton* optMassKg_ = nullptr;
    QRadioButton* optMasslbs_ = nullptr;
    QRadioButton* optKgmm_ = nullptr;
    QRadioButton* optNmm_ = nullptr;
    QRadioButton* optLbsin_ = nullptr;
};

}  // namespace app
