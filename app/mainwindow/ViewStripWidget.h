// The view selector strip above the result pane (the main window's picComboContainer):
// the link-load or plot-channel list, the wheel- and rack-travel lists with their arrow
// signs, the 3-D view's two boxes and the choice of the travel that tables and plots run
// against. It shows what ViewStrip computes; a choice writes the view state and asks
// the main window for one redisplay.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

#include "ViewStrip.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QRadioButton;

namespace app {

class ViewStripWidget : public QWidget {
    Q_OBJECT

public:
    // `refresh` is the main window's RefreshGUI; `refreshing` tells whether one runs.
    ViewStripWidget(QWidget* parent, std::function<void(bool)> refresh,
                    std::function<bool()> refreshing);

    // Rebuilds the strip for the view about to be shown: lists, visibility, layout, the
    // selected entries, the focus and the option buttons.
    void SetupViewControls(std::int32_t viewType, std::int32_t viewSubType,
                           std::int32_t viewVariable, std::int16_t wheelIdx, std::int16_t rackIdx);

    // An arrow key pressed on the main window while `focus` had the focus; true when
    // the key is used up here (moved the focus over, or stepped a list).
    bool ArrowKeyDown(int key, const QWidget* focus);

    // The strip's height in pixels: two rows of boxes.
    static int StripHeight();

    QLabel* labType() const { return labType_; }
    QComboBox* cboType() const { return cboType_; }
    QLabel* labWheel() const { return labWheel_; }
    QComboBox* cboWheel() const { return cboWheel_; }
    QLabel* labRack() const { return labRack_; }
    QComboBox* cboRack() const { return cboRack_; }
    QFrame* fraUpDown() const { return fraUpDown_; }
    QFrame* fraLeftRight() const { return fraLeftRight_; }
    QCheckBox* chk3dDrawAxes() const { return chk3dDrawAxes_; }
    QCheckBox* chk3dAutoScale() const { return chk3dAutoScale_; }
    QRadioButton* optRack() const { return optRack_; }
    QRadioButton* optWheel() const { return optWheel_; }

    // Click handlers, as a user's choice runs them.
    void cboType_Click();
    void cboWheel_Click();
    void cboRack_Click();
    void optRack_Click();
    void optWheel_Click();

private:
    QWidget* Control(StripControl control) const;
    StripMetrics Metrics() const;
    // Fills a list without letting it report anything, then leaves it without a
    // selection, so that the selection made afterwards always reports once.
    static void Fill(QComboBox* list, const std::vector<std::string>& texts,
                     const std::vector<std::int32_t>& data = {});
    static void Select(QComboBox* list, int position);

    std::function<void(bool)> refresh_;
    std::function<bool()> refreshing_;
    StripMemory memory_;

    QLabel* labType_ = nullptr;
    QComboBox* cboType_ = nullptr;
    QLabel* labWheel_ = nullptr;
    QComboBox* cboWheel_ = nullptr;
    QFrame* fraUpDown_ = nullptr;
    QLabel* labRack_ = nullptr;
    QComboBox* cboRack_ = nullptr;
    QFrame* fraLeftRight_ = nullptr;
    QCheckBox* chk3dDrawAxes_ = nullptr;
    QCheckBox* chk3dAutoScale_ = nullptr;
    QRadioButton* optRack_ = nullptr;
    QRadioButton* optWheel_ = nullptr;
};

}  // namespace app
