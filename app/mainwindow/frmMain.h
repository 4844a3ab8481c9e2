// The main window: menus, toolbar, the result panes and the file commands. The rules
// behind it (refresh decisions, menu and toolbar states, caption, save path, recent-file
// captions) are widget-free in RefreshRules, MenuStates, FormCaption, MData and
// CMRUFileList; the window applies what they return.
#pragma once

#include <QMainWindow>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CMRUFileList.h"
#include "MenuStates.h"
#include "PicturePane.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QTableView;
class QToolBar;

namespace app {

class PlotChartView;
class ResultGridModel;
class ViewStripWidget;

class frmMain : public QMainWindow {
    Q_OBJECT

public:
    // Loads the window without showing it: builds menus and panes, reads the recent files.
    frmMain();
    ~frmMain() override;

    // Start-up: the toolbar's buttons with their keys and tool tips.
    void BuildToolbar();

    // The one road by which results reach the window.
    void RefreshGUI(bool showStaticIndices);

    // Opens a data file on the road every open takes; false when it failed (reported).
    bool FileOpen(const std::string& path);
    // Saves the data as a KGV file; false when it failed (reported).
    bool FileSave(const std::string& path);

    void DisplayFormCaption();
    void ResetEditDialog();

    // Hides every result pane (start-up, before any view).
    void HidePanes();

    // Start-up: the 3-D view's two boxes from the options; a box that changes stores
    // its flag back and refreshes, as a click does.
    void Set3dCheckBoxes(bool drawAxes, bool autoScale);

    // Runs the window's unload once: shutdown, then the recent-files list is written.
    void Unload();
    bool IsUnloaded() const { return unloaded_; }

    // Menu and toolbar commands, public so that the toolbar and tests reach them.
    void mnuFNew_Click();
    void mnuFOpen_Click();
    void mnuFSave_Click();
    void mnuFSaveAs_Click();
    void mnuFMRU_Click(int index);
    void mnuFExit_Click();
    void mnuFExportToSorvanta_Click();
    void mnuFExportCustom_Click();
    void mnuFExportDXF_Click();
    void mnuFPrint_Click();
    void mnuSCopy_Click();
    void mnuSEditGeometry_Click();
    void mnuSAdjust_Click();
    void mnuVTable_Click(int index);
    void mnuTOptions_Click();
    void mnuTDefineCustom_Click();
    void mnuHContents_Click();
    void mnuHSub_Click();
    void tlbToolbar_ButtonClick(const std::string& key);
    // F5 redisplays, Ctrl+F5 recalculates at the static position; Up and Down go to the
    // wheel-travel list, Left and Right to the rack-travel list. True when the key is
    // used up (swallowed) here.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // Read access for tests and for the modules that borrow the panes.
    QTableView* grdDisplay() const { return grdDisplay_; }
    PlotChartView* chtChart() const { return chtChart_; }
    PicturePane* picResults() const { return picResults_; }
    QLabel* picResultsText() const { return picResultsText_; }
    QWidget* picComboContainer() const;
    ViewStripWidget* Strip() const { return picComboContainer_; }
    QCheckBox* chk3dDrawAxes() const;
    QCheckBox* chk3dAutoScale() const;
    QAction* ViewMenuAction(int index) const { return mnuVTable_[static_cast<std::size_t>(index)]; }
    QAction* MenuAction(const std::string& name) const;
    QAction* ToolbarAction(const std::string& key) const;
    // The recent-file items 1 to 4, and the two separators (0 and 5).
    QAction* RecentFileAction(int index) const { return mnuFMRU_[static_cast<std::size_t>(index)]; }
    const CMRUFileList& RecentFiles() const { return *mMRUFiles_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The window sees every key before its controls do.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildPanes();
    QAction* AddMenuAction(QMenu* menu, const char* name, const char* caption,
                           const QKeySequence& shortcut = {});
    void ShowViewPanes();
    void UpdateMenuStates();
    void UpdateToolbarStates();
    void ShowRecentFile(std::int32_t index, const std::string& caption);
    void LayOut();
    void FileFailed(const std::string& prefix, const std::string& description);

    bool refreshing_ = false;
    bool unloaded_ = false;
    std::unique_ptr<CMRUFileList> mMRUFiles_;
    MenuStates menuStates_;

    std::map<std::string, QAction*> menuActions_;
    std::array<QAction*, kViewMenuCount> mnuVTable_{};
    std::array<QAction*, 6> mnuFMRU_{};
    QMenu* mnuFExport_ = nullptr;
    QToolBar* tlbToolbar_ = nullptr;
    std::map<std::string, QAction*> toolbarActions_;

    ViewStripWidget* picComboContainer_ = nullptr;
    QTableView* grdDisplay_ = nullptr;
    ResultGridModel* grdModel_ = nullptr;
    PlotChartView* chtChart_ = nullptr;
    PicturePane* picResults_ = nullptr;
    QLabel* picResultsText_ = nullptr;  // the report's text on the picture
    bool resizeRefreshPending_ = false;
};

// The main window from its construction to its destruction; null before and after.
frmMain* MainWindow();

}  // namespace app
