// The Suspension Properties window: a modeless editor of the corner's type, static
// points, travel, vehicle data, load case and description. It holds no copy of the
// data: the pages show the records and the rules of EditorCommit move them back. The
// window only connects its controls to those rules.
#pragma once

#include <QDialog>

#include "EditorCommit.h"
#include "SuspensionTypeLists.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace app {

class frmEditGeometry : public QDialog {
    Q_OBJECT

public:
    // The window while it is loaded, else null.
    static frmEditGeometry* Instance();
    // Loads the window when it is not loaded, without showing it.
    static frmEditGeometry& Load(QWidget* owner);
    // Shows the window, loading it first when needed.
    static void ShowEditor(QWidget* owner);
    // Unloads the window without applying it, when it is loaded.
    static void UnloadEditor();
    ~frmEditGeometry() override;

    // Every page into the records, the derived set-up and the redisplay.
    [[nodiscard]] ApplyOutcome Apply();
    // The points grid rebuilt from the static design geometry.
    void PointsTableRefresh();
    // A load that failed part-way leaves only Cancel.
    bool LoadFailed() const { return loadFailed_; }

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdApply_Click();
    void cmdHelp_Click();
    void cmdCopy_Click();
    void cmdPaste_Click();

    QTableWidget* grdGrid() const { return grdGrid_; }
    QTabWidget* tabTab() const { return tabTab_; }

    static constexpr int kHelpContextId = 224;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    explicit frmEditGeometry(QWidget* owner);
    void BuildTypePage();
    void BuildPointsPage();
    void BuildTravelPage();
    void BuildVehiclePage();
    void BuildLoadCasesPage();
    void BuildDescriptionPage();
    void FormLoad();
    void OfferOnlyCancel();
    void Unload();

    void ShowType();
    // The page's combo choices read, then the lists below them rebuilt. Fills run under
    // QSignalBlocker, so the rebuild never re-enters itself.
    void TypeControlsUpdate();
    void TypeControlsSetup();
    // The record's type onto the page.
    void DataTypeGet();
    void tabTab_Click(int previousPage);
    EditorPages ReadPages() const;
    // The rules' hooks into this window: grid rebuilt, travel page refilled, the
    // recalculation and redisplay, and a refused field shown.
    EditorActions Actions();
    // The refused field's page made current without a commit, the field selected.
    void ShowRefusedField(const FieldPlace& place);
    void DataTravelGet();
    // False after it has reported its own failure; no box is filled then.
    [[nodiscard]] bool DataDynamicsGet();
    QLineEdit* Box(const char* name) const;

    bool loadFailed_ = false;
    bool unloaded_ = false;
    int currentPage_ = 0;
    TypeControls type_;

    QTabWidget* tabTab_ = nullptr;
    QComboBox* cboSpringMechanism_ = nullptr;
    QLabel* labSpringSystem_ = nullptr;
    QComboBox* cboSpringSystem_ = nullptr;
    QLabel* labCentreSpringSystem_ = nullptr;
    QComboBox* cboCentreSpringSystem_ = nullptr;
    QLabel* labARBSystem_ = nullptr;
    QComboBox* cboARB_ = nullptr;
    QCheckBox* chkDriveshaft_ = nullptr;
    QTableWidget* grdGrid_ = nullptr;
    QRadioButton* optRoll_ = nullptr;
    QRadioButton* optHeave_ = nullptr;
    QPlainTextEdit* txtDescription_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdApply_ = nullptr;
    QPushButton* cmdHelp_ = nullptr;
};

}  // namespace app
