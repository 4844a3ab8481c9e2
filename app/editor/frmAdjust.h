// The Adjust Geometry window: the static ride height of the design geometry, a target
// for it, and Apply, which moves the geometry there and applies the Suspension
// Properties editor. The rules are in RideHeightAdjustment; the window connects them.
#pragma once

#include <QDialog>

#include "RideHeightAdjustment.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {

class frmAdjust : public QDialog {
    Q_OBJECT

public:
    static frmAdjust* Instance();
    // Shows the window, loading it first when needed.
    static void ShowAdjust(QWidget* owner);
    // Unloads the window without applying it, when it is loaded.
    static void UnloadAdjust();
    ~frmAdjust() override;

    void cmdOK_Click();
    void cmdCancel_Click();
    AdjustOutcome cmdApply_Click();
    void cmdHelp_Click();

    static constexpr int kHelpContextId = 221;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    explicit frmAdjust(QWidget* owner);
    void FormLoad();
    void ShowValues();
    void UpdateDifference();
    RideHeightValues ReadValues() const;
    void Unload();

    QWidget* owner_ = nullptr;
    bool unloaded_ = false;
    QLabel* labRefRH_ = nullptr;
    QLineEdit* txtTargetRH_ = nullptr;
    QLabel* labDifference_ = nullptr;
    QCheckBox* chkAdjustRHByPushRodLength_ = nullptr;
};

}  // namespace app
