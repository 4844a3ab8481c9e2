// The selector strip in the main window: a choice in a list, an option button or an
// arrow key gives one redisplay at the chosen position; the refresh's own selections
// change nothing the user did not choose.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>

#include "ShellFixture.h"
#include "ViewStripWidget.h"
#include "frmMain.h"

namespace {

using Lines = std::vector<std::string>;

// A corner of 5 wheel states (static 4) and 3 rack states (static 3), opened and shown.
class StripWindowTest : public shell_testing::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Travels 10, 5, 0, -5, -10 mm and track-rod moves 5, 0, -5 mm: every entry of
        // a list has a text of its own.
        for (int w = 2; w <= 6; ++w) {
            engine::Susp.Rack(2).Wheel(w).ChannelValues(engine::chWheelTravel) = 20.0 - 5.0 * w;
        }
        engine::Susp.Rack(1).Wheel(1).Points(engine::ptTRI).Y = 0.0;
        for (int r = 2; r <= 4; ++r) {
            engine::Susp.Rack(r).Wheel(2).Points(engine::ptTRI).Y = 5.0 * r - 15.0;
        }
        ASSERT_TRUE(app::AppStart({}).interactive);
        main_ = app::MainWindow();
        strip_ = main_->Strip();
        dialogAnswers_.push_back({folder_ / "corner.kgv", 1});
        main_->mnuFOpen_Click();
        QApplication::processEvents();
        log_.clear();
    }

    int Redisplays() const { return static_cast<int>(Calls({"BuildViewTable"}).size()); }
    void View(std::int32_t viewType) {
        engine::Settings.ViewState.ViewType = viewType;
        main_->RefreshGUI(false);
        log_.clear();
    }
    // A key pressed while the given control has the focus, as the window delivers it.
    void Press(QWidget* focus, int key) {
        focus->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(focus, &press);
    }

    app::frmMain* main_ = nullptr;
    app::ViewStripWidget* strip_ = nullptr;
};

TEST_F(StripWindowTest, OpenShowsBothTravelListsAtTheStaticPosition) {
    EXPECT_TRUE(strip_->cboWheel()->isVisible());
    EXPECT_TRUE(strip_->cboRack()->isVisible());
    EXPECT_FALSE(strip_->optRack()->isVisible());
    EXPECT_EQ(strip_->cboWheel()->count(), 5);
    EXPECT_EQ(strip_->cboRack()->count(), 3);
    EXPECT_EQ(strip_->cboWheel()->currentIndex(), 2);
    EXPECT_EQ(strip_->cboRack()->currentIndex(), 1);
    EXPECT_EQ(main_->focusWidget(), strip_->cboRack());
}

TEST_F(StripWindowTest, OneChoiceGivesOneRedisplayAndTheSameChoiceNone) {
    strip_->cboWheel()->setCurrentIndex(4);
    EXPECT_EQ(Redisplays(), 1);
    EXPECT_EQ(engine::Settings.ViewState.ViewWheelIdx, 6);
    EXPECT_EQ(strip_->cboWheel()->currentIndex(), 4);
    log_.clear();
    strip_->cboWheel()->setCurrentIndex(4);
    strip_->cboWheel_Click();  // as a list that reports a choice of the shown entry
    EXPECT_EQ(Redisplays(), 0);
    strip_->cboRack()->setCurrentIndex(0);
    EXPECT_EQ(Redisplays(), 1);
    EXPECT_EQ(engine::Settings.ViewState.ViewRackIdx, 4);
    EXPECT_EQ(main_->focusWidget(), strip_->cboRack());
}

// Filling a list must not choose its first entry: the top rack entry is rack index 4 of
// three, where a list that reported each added entry would have left index 2 behind.
TEST_F(StripWindowTest, TopRackEntryShownByTheRefreshKeepsItsIndex) {
    engine::Settings.ViewState.ViewRackIdx = 4;
    main_->RefreshGUI(false);
    EXPECT_EQ(engine::Settings.ViewState.ViewRackIdx, 4);
    EXPECT_EQ(strip_->cboRack()->currentIndex(), 0);
    EXPECT_EQ(Redisplays(), 1);
    log_.clear();
    strip_->cboRack()->setCurrentIndex(1);
    EXPECT_EQ(engine::Settings.ViewState.ViewRackIdx, 3);
    strip_->cboRack()->setCurrentIndex(0);
    EXPECT_EQ(engine::Settings.ViewState.ViewRackIdx, 4);
    EXPECT_EQ(Redisplays(), 2);
}

TEST_F(StripWindowTest, CtrlF5ReturnsTheListsToTheStaticPosition) {
    strip_->cboWheel()->setCurrentIndex(0);
    strip_->cboRack()->setCurrentIndex(2);
    log_.clear();
    main_->FormKeyDown(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(Calls({"Calculate", "BuildViewTable"}), (Lines{"Calculate", "BuildViewTable 8"}));
    EXPECT_EQ(strip_->cboWheel()->currentIndex(), 2);
    EXPECT_EQ(strip_->cboRack()->currentIndex(), 1);
    EXPECT_EQ(engine::Settings.ViewState.ViewWheelIdx, 4);
    EXPECT_EQ(engine::Settings.ViewState.ViewRackIdx, 3);
}

TEST_F(StripWindowTest, UpOnTheRackListOnlyMovesTheFocusAndTheNextUpSteps) {
    Press(strip_->cboRack(), Qt::Key_Up);
    EXPECT_EQ(main_->focusWidget(), strip_->cboWheel());
    EXPECT_EQ(strip_->cboRack()->currentIndex(), 1);
    EXPECT_EQ(strip_->cboWheel()->currentIndex(), 2);
    EXPECT_EQ(Redisplays(), 0);
    Press(strip_->cboWheel(), Qt::Key_Up);
    EXPECT_EQ(strip_->cboWheel()->currentIndex(), 1);
    EXPECT_EQ(engine::Settings.ViewState.ViewWheelIdx, 3);
    EXPECT_EQ(Redisplays(), 1);
    Press(strip_->cboWheel(), Qt::Key_Up);
    Press(strip_->cboWheel(), Qt::Key_Up);  // on the first entry: stays
    EXPECT_EQ(strip_->cboWheel()->currentIndex(), 0);
    EXPECT_EQ(Redisplays(), 2);
}

TEST_F(StripWindowTest, LeftAndRightStepTheRackListAndStopAtItsEnd) {
    Press(strip_->cboWheel(), Qt::Key_Right);
    EXPECT_EQ(main_->focusWidget(), strip_->cboRack());
    EXPECT_EQ(strip_->cboWheel()->currentIndex(), 2);  // not stepped by the wheel list
    EXPECT_EQ(Redisplays(), 0);
    Press(strip_->cboRack(), Qt::Key_Right);
    Press(strip_->cboRack(), Qt::Key_Right);  // the last entry: stays
    EXPECT_EQ(strip_->cboRack()->currentIndex(), 2);
    EXPECT_EQ(engine::Settings.ViewState.ViewRackIdx, 2);
    EXPECT_EQ(Redisplays(), 1);
    Press(strip_->cboRack(), Qt::Key_Left);
    EXPECT_EQ(engine::Settings.ViewState.ViewRackIdx, 3);
}

TEST_F(StripWindowTest, ArrowOnTheGridGoesToTheGridAndFocusesTheList) {
    Press(main_->grdDisplay(), Qt::Key_Down);
    EXPECT_EQ(main_->focusWidget(), strip_->cboWheel());
    EXPECT_EQ(strip_->cboWheel()->currentIndex(), 2);
    EXPECT_EQ(Redisplays(), 0);
}

TEST_F(StripWindowTest, OptionButtonsChooseTheTravelTablesRunAgainst) {
    View(engine::vtSpringDetails);
    EXPECT_TRUE(strip_->optWheel()->isChecked());  // against wheel travel: rack fixed
    EXPECT_TRUE(strip_->cboRack()->isVisible());
    EXPECT_FALSE(strip_->cboWheel()->isVisible());
    strip_->optRack()->click();
    EXPECT_EQ(engine::Settings.ViewState.ViewVariable, engine::vvRackTravel);
    EXPECT_EQ(Redisplays(), 1);
    EXPECT_TRUE(strip_->cboWheel()->isVisible());
    EXPECT_FALSE(strip_->cboRack()->isVisible());
    strip_->optRack()->click();  // already chosen
    EXPECT_EQ(Redisplays(), 1);
}

TEST_F(StripWindowTest, LinkLoadTablesAndPlotChannelsComeBackSelected) {
    View(engine::vtLinkLoads);
    EXPECT_EQ(strip_->cboType()->currentIndex(), 0);
    EXPECT_EQ(strip_->cboType()->currentText().toStdString(), "Upper Wishbone Loads");
    EXPECT_EQ(strip_->labType()->text().toStdString(), "Show link loads for:");
    strip_->cboType()->setCurrentIndex(2);
    EXPECT_EQ(engine::Settings.ViewState.ViewSubType, engine::lltActuatorAndTrackRod);
    EXPECT_EQ(Redisplays(), 1);
    EXPECT_EQ(strip_->cboType()->currentIndex(), 2);

    View(engine::vtPlot);
    EXPECT_EQ(strip_->cboType()->count(), 50);
    strip_->cboType()->setCurrentIndex(26);
    EXPECT_EQ(engine::Settings.ViewState.ViewSubType, engine::chRackTravel);
    main_->RefreshGUI(false);
    EXPECT_EQ(strip_->cboType()->currentIndex(), 26);
    EXPECT_EQ(strip_->cboType()->currentText().toStdString(), "Rack Travel");
}

TEST_F(StripWindowTest, ThreeDBoxesStoreTheirFlagsAndRedisplay) {
    View(engine::vt3dView);
    EXPECT_TRUE(strip_->chk3dDrawAxes()->isVisible());
    EXPECT_TRUE(strip_->chk3dAutoScale()->isVisible());
    const bool axes = engine::Settings.ViewState.DrawAxes;
    strip_->chk3dDrawAxes()->click();
    EXPECT_EQ(engine::Settings.ViewState.DrawAxes, !axes);
}

}  // namespace
