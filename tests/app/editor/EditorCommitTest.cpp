// The editor's pages without the window: display text to and from the records, the
// corrections and messages of each page, and the order in which Apply commits them.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "EditedRecords.h"
#include "EditorCommit.h"
#include "EngineTestSupport.h"
#include "ExampleCorners.h"
#include "MData.h"
#include "MessageCapture.h"
#include "Messages.h"
#include "PointsPage.h"

namespace {

using editor_testing::Edited;
using editor_testing::EditedRecords;
using Lines = std::vector<std::string>;

// Base of the commit tests. The records are globals of the engine, so they are reset before each
// test. The usual path is: make the page texts from the records, edit some texts, commit them,
// then compare the records, the messages caught in messages_ and the callbacks noted in log_.
class EditorCommitTest : public ::testing::Test {
protected:
    void SetUp() override { engine_test::ResetRecords(); }

    // The page texts of the records as they stand.
    app::EditorPages Pages() const {
        // The texts are made from the records as they are at the time of the call, in the units
        // then in force. A test that changes a unit or the type must do so before calling this,
        // unless the mismatch is what it wants to test.
        app::EditorPages pages;
        pages.travel = app::TravelToDisplay(engine::Setup);
        pages.type = app::TypeOfRecord(engine::Setup);
        pages.vehicle = app::VehicleToDisplay(engine::Vehicle);
        pages.points = GridOfTable(app::PointsGridTable());
        pages.description = engine::Vehicle.Description;
        return pages;
    }

    // Copies all rows, headings included, so that a row index means the same in the grid as in the
    // table. The editor's window would hold this same kind of grid while the user types.
    static app::ViewTable GridOfTable(const views::ResultTable& table) {
        app::ViewTable grid;
        grid.fixedRows = table.FixedRows();
        grid.fixedCols = table.FixedColumns();
        for (int r = 0; r < table.Rows(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < table.Columns(); ++c) {
                row.push_back(table.Text(r, c));
            }
            grid.cells.push_back(row);
        }
        return grid;
    }

    // The grid row of a used point.
    static std::size_t RowOf(engine::EPoint point) {
        // Starts below the headings and counts the used points before the wanted one. With two
        // heading rows, a point that has three used points before it is in row 5. The point itself
        // must be in use; for an unused one the result is the row of the next used point.
        std::size_t row = app::kPointsHeadingRows;
        for (int i = 1; i < point; ++i) {
            row += engine::PointNames()(i).Used ? 1 : 0;
        }
        return row;
    }

    // The callbacks append their names to log_, so a test can check both which ones ran and in
    // what order. They hold this, so the actions must not outlive the fixture. refused is left
    // unset; tests that need it add their own.
    app::EditorActions Logging() {
        app::EditorActions actions;
        actions.typeWritten = [this] { log_.push_back("typeWritten"); };
        actions.initGeo = [this] { log_.push_back("initGeo"); };
        actions.refresh = [this] { log_.push_back("refresh"); };
        return actions;
    }

    Lines log_;
    testing_support::MessageCapture messages_;
};

// ---- Travel ----

TEST_F(EditorCommitTest, TravelCorrectionsAreStoredAndNamedInOneMessage) {
    // Starting from the displayed texts keeps each field that the test does not name at a valid
    // value, so the messages come from the edits alone.
    app::TravelTexts texts = app::TravelToDisplay(engine::Setup);
    texts.bump = "-10";
    texts.droop = "-30";
    // Zero is refused as well as a negative step, since a step must be greater than 0; both steps
    // fall back to 5 mm. A negative bump or droop keeps its size and loses its sign.
    texts.wheelStep = "0";
    texts.rackTravel = "-10";
    texts.rackStep = "-1";
    texts.axle = true;
    app::DataTravelSet(texts, app::ProgramRecords());
    EXPECT_EQ(engine::Setup.Bump, 10.0);
    EXPECT_EQ(engine::Setup.Droop, 30.0);
    EXPECT_EQ(engine::Setup.WheelTravelStepSize, 5.0);
    EXPECT_EQ(engine::Setup.RackTravel, -10.0);  // stored as entered
    EXPECT_EQ(engine::Setup.RackTravelStepSize, 5.0);
    EXPECT_EQ(engine::Setup.ChassisMotion, engine::cmAxle);
    // Four corrections still give one message, their texts joined by carriage returns. Rack travel
    // adds nothing to it, because a negative value is allowed there.
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].prompt,
              "Wheel bump travel must be positive. It has been changed to a positive value.\r"
              "Wheel droop travel must be positive. It has been changed to a positive value.\r"
              "Wheel step size must be greater than 0. It has been reset to 5.00mm\r"
              "Rack step size must be greater than 0. It has been reset to 5.00mm");
    EXPECT_EQ(messages_.Messages()[0].style, halvo::kMsgInformation);
}

// The carriage return belongs to the start of each correction after the bump one, so it stays in
// front when the bump text is absent. The droop text is therefore expected with a leading carriage
// return.
TEST_F(EditorCommitTest, TravelMessageStartsWithCarriageReturnWhenBumpIsFine) {
    app::TravelTexts texts = app::TravelToDisplay(engine::Setup);
    texts.droop = "-30";
    app::DataTravelSet(texts, app::ProgramRecords());
    EXPECT_EQ(
        messages_.Prompts(),
        Lines{"\rWheel droop travel must be positive. It has been changed to a positive value."});
}

TEST_F(EditorCommitTest, TravelInInchesIsStoredInMillimetres) {
    // The unit tables are rebuilt before the texts are made, so that the texts and the commit both
    // use inches. 2 in are 2 * 25.4 = 50.8 mm.
    engine_test::BuildUnitTables({"in", "kg", "kg", "lb/in"});
    app::TravelTexts texts = app::TravelToDisplay(engine::Setup);
    texts.bump = "2";
    app::DataTravelSet(texts, app::ProgramRecords());
    // The unit factor is a single-precision number.
    constexpr double kSingleFactor = 1e-6;
    EXPECT_NEAR(engine::Setup.Bump, 50.8, 50.8 * kSingleFactor);
    EXPECT_TRUE(messages_.Prompts().empty());
}

// ---- Vehicle and load cases ----

TEST_F(EditorCommitTest, AccelerationsAreSinglePrecisionAndShownInShortForm) {
    app::VehicleTexts texts = app::VehicleToDisplay(engine::Vehicle);
    // 0.8 has no exact single-precision form; the nearest value, widened to double, is
    // 0.800000011920929. That is what the record holds and what the box shows afterwards.
    texts.accel = "0.8";
    // An empty box counts as 0 and is no error.
    texts.brake = "";
    // The brake balance is rounded to two decimals when stored, so 60.456 becomes 60.46 in the
    // record as well as in the box.
    texts.brakeBalance = "60.456";
    texts.cgz = "412.5";
    ASSERT_TRUE(app::DataDynamicsSet(texts, app::ProgramRecords()));
    EXPECT_EQ(engine::Vehicle.GAccel, 0.800000011920929);
    EXPECT_EQ(engine::Vehicle.GBrake, 0.0);
    EXPECT_EQ(engine::Vehicle.FrontBrakeBalanceSplitPC, 60.46);
    EXPECT_EQ(engine::Vehicle.CGZ, 412.5);  // the fields after an empty box are stored too
    const app::VehicleTexts shown = app::VehicleToDisplay(engine::Vehicle);
    // The short form leaves out the zero before the point and keeps a blank where a minus sign
    // would stand. So 0 is \" 0\", and -0.25 is \"-.25\" with the sign in place of the blank.
    EXPECT_EQ(shown.accel, " .800000011920929");
    EXPECT_EQ(shown.brake, " 0");
    EXPECT_EQ(shown.brakeBalance, "60.46");
    EXPECT_EQ(app::AccelerationText(-1.5), "-1.5");
    EXPECT_EQ(app::AccelerationText(-0.25), "-.25");
}

struct BadBoxCase {
    const char* name;
    // A pointer to the member, so that one test body can spoil any box of the page.
    std::string app::VehicleTexts::*box;
    const char* text;
    const char* error;
};

class BadVehicleBox : public EditorCommitTest, public ::testing::WithParamInterface<BadBoxCase> {};

TEST_P(BadVehicleBox, NamesTheStepAndChangesNothing) {
    // Set so that the end of the test can tell a failed commit from one that dropped the results.
    engine::Setup.Calculated = true;
    const engine::TVehicle before = engine::Vehicle;
    app::VehicleTexts texts = app::VehicleToDisplay(engine::Vehicle);
    texts.cgx = "1234";  // a good edit before the bad box is not stored either
    // The call and .box bind more tightly than .*, so this picks the member named by the case and
    // assigns the bad text to it.
    texts.*GetParam().box = GetParam().text;
    EXPECT_FALSE(app::DataDynamicsSet(texts, app::ProgramRecords()));
    EXPECT_EQ(
        messages_.Prompts(),
        Lines{std::string("There was an error while setting the dynamics data.\rError was: ") +
              GetParam().error});
    // The three fields stand for the good edit, one of the boxes spoiled by the cases, and the
    // last of the forces. All keep their values, so the page converts all its boxes before it
    // writes any.
    EXPECT_EQ(engine::Vehicle.CGX, before.CGX);
    EXPECT_EQ(engine::Vehicle.GBrake, before.GBrake);
    EXPECT_EQ(engine::Vehicle.ZForce, before.ZForce);
    EXPECT_TRUE(engine::Setup.Calculated);
}

// The two limits differ: 1e999 is beyond double precision, while 1e39 is a valid double but lies
// beyond the single-precision limit of about 3.4e38. Both are reported as Overflow.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BadVehicleBox,
    ::testing::Values(
        BadBoxCase{"BrakingText", &app::VehicleTexts::brake, "abc", "Type mismatch"},
        BadBoxCase{"AccelBeyondRange", &app::VehicleTexts::accel, "1e999", "Overflow"},
        BadBoxCase{"AccelBeyondSingle", &app::VehicleTexts::accel, "1e39", "Overflow"},
        BadBoxCase{"BalanceText", &app::VehicleTexts::brakeBalance, "x", "Type mismatch"},
        BadBoxCase{"ForceBeyondRange", &app::VehicleTexts::zForce, "1e999", "Overflow"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Points ----

TEST_F(EditorCommitTest, PointsGridHasOneRowPerUsedPointBelowTwoHeadingRows) {
    // This choice of mechanisms brings 20 points into use. Together with the two heading rows that
    // makes the 22 rows expected below.
    engine::Setup.SpringMechanism = engine::smMacphersonStrut;
    engine::Setup.ThirdSpringMechanism = engine::tsmCornerAndCentreSpring;
    engine::Setup.ARBMechanism = engine::arbDropLinkToLowerWishbone;
    const views::ResultTable table = app::PointsGridTable();
    int used = 0;
    for (int i = 1; i <= engine::kNumPoints; ++i) {
        used += engine::PointNames()(i).Used ? 1 : 0;
    }
    // If the number of used points changed, the row count below would mean nothing, so the test
    // stops here.
    ASSERT_EQ(used, 20);
    EXPECT_EQ(table.Rows(), 22);
    EXPECT_EQ(table.Text(0, 0), "Point");
    EXPECT_EQ(table.Text(1, 2), "mm");
    EXPECT_EQ(table.Text(2, 0), engine::PointNames()(engine::ptWTCP).Description);
    EXPECT_FALSE(engine::PointNames()(engine::ptWSA).Used);
}

// A cell shows two decimals of a value that may have more. The commit must tell a cell left alone
// from one that was typed in: reading back the untouched \"10.12\" would turn 10.123 into 10.12.
TEST_F(EditorCommitTest, PointsKeepTheirValueUntilTyped) {
    engine::StaticPoints()(engine::ptWC).X = 10.123;
    app::ViewTable grid = GridOfTable(app::PointsGridTable());
    const std::size_t row = RowOf(engine::ptWC);
    EXPECT_EQ(grid.cells[row][1], "10.12");
    grid.cells[row][2] = "";        // empty: 0
    grid.cells[row][3] = "12.5mm";  // typed with the unit beside it
    ASSERT_TRUE(app::DataPointsSet(grid, app::ProgramRecords()));
    EXPECT_EQ(engine::StaticPoints()(engine::ptWC).X, 10.123);
    EXPECT_EQ(engine::StaticPoints()(engine::ptWC).Y, 0.0);
    EXPECT_EQ(engine::StaticPoints()(engine::ptWC).Z, 12.5);
}

// The cells go back unchanged. The tolerance is half of the last shown decimal, 0.005 in, with a
// small margin, converted to millimetres: 0.0051 * 25.4 is about 0.13 mm.
TEST_F(EditorCommitTest, PointsInInchesReadBackWithinDisplayPrecision) {
    engine_test::BuildUnitTables({"in", "kg", "kg", "lb/in"});
    // A copy by value; the commit writes to the table itself.
    const engine::TPointArray before = engine::StaticPoints();
    const app::ViewTable grid = GridOfTable(app::PointsGridTable());
    EXPECT_EQ(grid.cells[1][1], "in");
    ASSERT_TRUE(app::DataPointsSet(grid, app::ProgramRecords()));
    for (int i = 1; i <= engine::kNumPoints; ++i) {
        if (engine::PointNames()(i).Used) {
            EXPECT_NEAR(engine::StaticPoints()(i).Z, before(i).Z, 0.0051 * 25.4) << i;
        }
    }
}

TEST_F(EditorCommitTest, PointsCellBeyondRangeWritesNoPoint) {
    engine::StaticPoints()(engine::ptWC).X = 7.0;
    app::ViewTable grid = GridOfTable(app::PointsGridTable());
    // The good edit comes earlier in the grid than the bad cell, which is the last one. X must
    // still be 7 afterwards, so the cells are all read before any point is written.
    grid.cells[RowOf(engine::ptWC)][1] = "1";
    grid.cells.back()[3] = "1e999";
    EXPECT_FALSE(app::DataPointsSet(grid, app::ProgramRecords()));
    EXPECT_EQ(messages_.Prompts(),
              Lines{"There was an error while getting the points data. Error was: Overflow"});
    EXPECT_EQ(engine::StaticPoints()(engine::ptWC).X, 7.0);
}

// ---- Type and the order of Apply ----

TEST_F(EditorCommitTest, TypeQuestionDecidesTheCommit) {
    // An unchanged type asks no question, even though asking is switched on by the second
    // argument.
    app::SuspensionType type = app::TypeOfRecord(engine::Setup);
    EXPECT_EQ(app::DataTypeSet(type, true, app::ProgramRecords()), app::TypeCommit::Unchanged);
    EXPECT_TRUE(messages_.Prompts().empty());

    // Flipping one member is enough to make the type a new one and bring up the question.
    type.driveShaftExists = !type.driveShaftExists;
    messages_.SetAnswer(halvo::kAnswerNo);
    EXPECT_EQ(app::DataTypeSet(type, true, app::ProgramRecords()), app::TypeCommit::Declined);
    // The record still has the type of a default TSetup, which ResetRecords left there, so the
    // declined type was not written in part either.
    EXPECT_EQ(app::TypeOfRecord(engine::Setup), app::TypeOfRecord(engine::TSetup{}));
    messages_.SetAnswer(halvo::kAnswerNone);  // no windows: no answer is no Yes
    EXPECT_EQ(app::DataTypeSet(type, true, app::ProgramRecords()), app::TypeCommit::Declined);
    messages_.SetAnswer(halvo::kAnswerYes);
    EXPECT_EQ(app::DataTypeSet(type, true, app::ProgramRecords()), app::TypeCommit::Written);
    EXPECT_EQ(app::TypeOfRecord(engine::Setup), type);
    // Three questions for the three commits with a new type. The first commit, with the type
    // unchanged, added none.
    EXPECT_EQ(messages_.Prompts(), Lines(3, app::kTypeQuestion));
    EXPECT_EQ(messages_.Messages()[0].style, halvo::kMsgYesNo | halvo::kMsgExclamation);
}

TEST_F(EditorCommitTest, ApplyKeepsPointEditsMadeWithATypeChange) {
    // The old type is set before the pages are made, so the grid rows and RowOf follow the points
    // that this type uses.
    engine::Setup.SpringMechanism = engine::smOutboardToUpright;
    app::EditorPages pages = Pages();
    pages.points.cells[RowOf(engine::ptUWO)][3] = "444.44";
    // Point edits and a new type arrive in the same Apply. The rows of the grid belong to the old
    // type, so they must be matched to the points by that type; matching them by the new type's
    // set of used points could put 444.44 into another point.
    pages.type.springMechanism = engine::smPushrodToUpright;
    pages.description = "new corner";
    EXPECT_EQ(app::ApplyEditorPages(pages, app::ProgramRecords(), Logging()),
              app::ApplyOutcome::Applied);
    EXPECT_EQ(engine::StaticPoints()(engine::ptUWO).Z, 444.44);
    EXPECT_EQ(engine::Setup.SpringMechanism, engine::smPushrodToUpright);
    EXPECT_EQ(engine::Vehicle.Description, "new corner");
    // The order is part of the contract: the type is announced first, then the geometry is set up,
    // and the refresh comes last. Apply itself asks no question about the type, as the empty list
    // of prompts below shows.
    EXPECT_EQ(log_, (Lines{"typeWritten", "initGeo", "refresh"}));
    EXPECT_TRUE(engine::Setup.DataValid);
    EXPECT_FALSE(engine::Setup.Calculated);
    EXPECT_TRUE(messages_.Prompts().empty());
}

TEST_F(EditorCommitTest, ApplyStopsAtABoxThatCannotBeConverted) {
    // Set to false so that an Apply that went through would show, since a successful one sets it
    // to true.
    engine::Setup.DataValid = false;
    app::EditorPages pages = Pages();
    pages.travel.droop = "12";
    pages.vehicle.cgx = "99";
    // Changed after the pages were made, because with a zero factor the mass could not have been
    // turned into text. Apply then meets the error while converting, not while building the pages.
    engine::FundUnits(engine::utMass).Factor = 0.0f;  // no mass can be shown or read
    EXPECT_EQ(app::ApplyEditorPages(pages, app::ProgramRecords(), Logging()),
              app::ApplyOutcome::Stopped);
    EXPECT_EQ(messages_.Prompts(), Lines{"There was an error while applying data.\rError was: "
                                         "There was a problem converting units."});
    EXPECT_TRUE(log_.empty());
    // The edits on the travel and vehicle pages stay out of the records, and no callback runs, so
    // the stop comes before any page is committed.
    EXPECT_EQ(engine::Setup.Droop, engine::TSetup{}.Droop);
    EXPECT_NE(engine::Vehicle.CGX, 99.0);
    EXPECT_FALSE(engine::Setup.DataValid);
}

TEST_F(EditorCommitTest, ApplyGoesOnAfterAPageReportsItsFailure) {
    app::EditorPages pages = Pages();
    // The text passes the first reading, because it is a valid double, and fails later when the
    // dynamics page narrows it to single precision. That is why the outcome is PageFailed and not
    // Refused.
    pages.vehicle.brake = "1e39";  // a number, but none of single precision
    pages.description = "kept";
    EXPECT_EQ(app::ApplyEditorPages(pages, app::ProgramRecords(), Logging()),
              app::ApplyOutcome::PageFailed);
    EXPECT_EQ(messages_.Prompts(),
              Lines{"There was an error while setting the dynamics data.\rError was: Overflow"});
    // The description is written and the geometry and refresh callbacks still run. typeWritten is
    // missing from the log because the type did not change.
    EXPECT_EQ(engine::Vehicle.Description, "kept");
    EXPECT_EQ(log_, (Lines{"initGeo", "refresh"}));
}

// ---- Fields the user did not change ----

class UntouchedEditor : public EditorCommitTest,
                        public ::testing::WithParamInterface<std::tuple<const char*, bool>> {
protected:
    // Replaces the base set-up rather than extending it, because the records must be reset with
    // the units of the case before the example is loaded.
    void SetUp() override {
        const bool inches = std::get<1>(GetParam());
        engine_test::ResetRecords(inches ? editor_testing::kInches : engine_test::UnitLabels{});
        ASSERT_TRUE(app::DataLoad(
            std::string(KESTRUNE_EXAMPLES_DIR) + "/" + std::get<0>(GetParam()), false));
    }
};

// The pages show rounded text; applying them unchanged, once or twice, as OK and Apply
// do, must not move any value.
TEST_P(UntouchedEditor, ApplyLeavesEveryRecordBitForBit) {
    const EditedRecords before = Edited();
    for (int apply = 1; apply <= 2; ++apply) {
        // Pages() is called anew in each round, so the second Apply works on texts made from what
        // the first one stored. A value that drifts a little with each round trip would show here.
        ASSERT_EQ(app::ApplyEditorPages(Pages(), app::ProgramRecords(), Logging()),
                  app::ApplyOutcome::Applied);
        EXPECT_EQ(Edited(), before) << "after Apply " << apply;
    }
    EXPECT_TRUE(messages_.Prompts().empty());
}

// One typed cell and one typed box change their own values and nothing else.
TEST_P(UntouchedEditor, AnEditChangesOnlyItself) {
    // Taken before the edit, together with the two values about to change, so that they can be put
    // back and everything else compared in one step.
    const EditedRecords before = Edited();
    const double y = engine::StaticPoints()(engine::ptWC).Y;
    const double arb = engine::Vehicle.KARB;
    app::EditorPages pages = Pages();
    pages.points.cells[RowOf(engine::ptWC)][2] = "3";
    pages.vehicle.kArb = "7";
    ASSERT_EQ(app::ApplyEditorPages(pages, app::ProgramRecords(), Logging()),
              app::ApplyOutcome::Applied);
    constexpr double kSingleFactor = 1e-6;  // the unit factors are single-precision numbers
    // The factor turns millimetres into the shown unit, so dividing goes the other way: 3 typed in
    // inches is about 76.2 mm. The tolerance is 1e-4 mm.
    EXPECT_NEAR(engine::StaticPoints()(engine::ptWC).Y,
                3.0 / engine::FundUnits(engine::utLength).Factor, kSingleFactor * 100);
    // Compared exactly, because the expected value comes from the engine's own conversion of the
    // same text. Note that the ARB rate is read with the force unit.
    EXPECT_EQ(engine::Vehicle.KARB, engine::ValueFromDisplay("7", engine::utForce));
    // With the two edited values restored, any difference that remains is a change the edit should
    // not have made.
    engine::StaticPoints()(engine::ptWC).Y = y;
    engine::Vehicle.KARB = arb;
    EXPECT_EQ(Edited(), before);
}

// Each example corner runs in both unit systems, and the test name ends in the system used. Inches
// matter most here, since their factor makes rounded texts hard to convert back exactly.
INSTANTIATE_TEST_SUITE_P(Examples, UntouchedEditor,
                         ::testing::Combine(::testing::ValuesIn(app_testing::kExampleCorners),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return app_testing::ExampleCaseName(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) ? "Inches" : "Millimetres");
                         });

// ---- Typed text that is no number ----

enum class Field { PointX, Bump, Wheelbase, ArbRate, Accel, BrakeBalance, ForceZ };

// Lets a table of cases name a field by value, whichever page it is on.
class FieldTest : public EditorCommitTest {
protected:
    // The X of the wheel centre stands for the points cells.
    static std::string& TextOf(app::EditorPages& pages, Field field) {
        // Returns a reference into pages, so the caller can overwrite the text in place; it stays
        // valid as long as pages lives and its grid is not resized. For PointX the row depends on
        // the points in use, so the type in the records must be the one the grid was made with.
        switch (field) {
            case Field::PointX:
                return pages.points.cells[RowOf(engine::ptWC)][1];
            case Field::Bump:
                return pages.travel.bump;
            case Field::Wheelbase:
                return pages.vehicle.wheelbase;
            case Field::ArbRate:
                return pages.vehicle.kArb;
            case Field::Accel:
                return pages.vehicle.accel;
            case Field::BrakeBalance:
                return pages.vehicle.brakeBalance;
            case Field::ForceZ:
                return pages.vehicle.zForce;
        }
        // Reached when a Field value is added without a case above; the test then fails with this
        // message instead of running on without a return value.
        throw std::logic_error("no such field");
    }
};

struct RefusedCase {
    const char* name;
    Field field;
    const char* text;
    const char* what;  // the field's name in the message; empty: the X of the wheel centre
    const char* reason;
    // Where the editor should take the user. For a grid cell the table gives the page alone, since
    // the row is known only at run time.
    app::FieldPlace place;
};

class RefusedText : public FieldTest, public ::testing::WithParamInterface<RefusedCase> {};

constexpr const char* kNoNumber = "is not a number";

TEST_P(RefusedText, NamesTheFieldAndAppliesNothing) {
    const RefusedCase& c = GetParam();
    // Refused text must leave the results valid too, so the flag starts as true and is checked at
    // the end.
    engine::Setup.Calculated = true;
    const EditedRecords before = Edited();
    app::EditorPages pages = Pages();
    pages.travel.droop = "44";  // good edits on every page wait too
    pages.vehicle.cgz = "410";
    pages.points.cells[RowOf(engine::ptUWO)][3] = "5";
    pages.description = "new";
    // Written after the good edits, so that this is the one bad text among several valid changes.
    TextOf(pages, c.field) = c.text;
    std::vector<app::FieldPlace> shown;
    app::EditorActions actions = Logging();
    // Collects the places in a list instead of keeping the last one, so that a second call would
    // be noticed.
    actions.refused = [&shown](const app::FieldPlace& place) { shown.push_back(place); };
    EXPECT_EQ(app::ApplyEditorPages(pages, app::ProgramRecords(), actions),
              app::ApplyOutcome::Refused);
    const std::string what = *c.what != '\0' ? c.what : "X of Centre of wheel";
    // The kind of error follows from the reason: text that is no number is a Type mismatch, a
    // number out of range is an Overflow. The case \"3O0\" thus gives: Type mismatch while reading
    // X of Centre of wheel: the text \"3O0\" is not a number.
    const std::string error = std::string(c.reason) == kNoNumber ? "Type mismatch" : "Overflow";
    EXPECT_EQ(messages_.Prompts(), Lines{error + " while reading " + what + ": the text \"" +
                                         c.text + "\" " + c.reason});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].page, c.place.page);
    EXPECT_EQ(shown[0].box, c.place.box);
    // Row and column mean something for a grid cell only; boxes are found by name.
    if (c.field == Field::PointX) {
        EXPECT_EQ(shown[0].row, RowOf(engine::ptWC));
        EXPECT_EQ(shown[0].column, 1u);
    }
    // The comparison covers the edits on all pages, so the texts of every page are read before the
    // first record is written.
    EXPECT_EQ(Edited(), before);
    EXPECT_TRUE(log_.empty());
    EXPECT_TRUE(engine::Setup.Calculated);
}

// A cell has no box name, so the name is empty.
const app::FieldPlace kGrid{app::kPointsPage, ""};

// The cases cover text that a lenient reader would cut short or bend: \"3O0\" has the letter O and
// could be read as 3, \"25in\" carries a unit other than the one shown, and \"1 2 3x\" still has a
// letter once the blanks are dropped. Acceleration and brake balance take no unit at all, so
// \"0.8g\" and \"60%\" are refused.
INSTANTIATE_TEST_SUITE_P(
    Fields, RefusedText,
    ::testing::Values(RefusedCase{"CellLetterForZero", Field::PointX, "3O0", "", kNoNumber, kGrid},
                      RefusedCase{"CellWord", Field::PointX, "abc", "", kNoNumber, kGrid},
                      RefusedCase{"CellComma", Field::PointX, "1,5", "", kNoNumber, kGrid},
                      RefusedCase{"CellOtherUnit", Field::PointX, "25in", "", kNoNumber, kGrid},
                      RefusedCase{"CellSignAlone", Field::PointX, "-", "", kNoNumber, kGrid},
                      RefusedCase{"CellExponentWithoutDigits", Field::PointX, "1E+", "", kNoNumber,
                                  kGrid},
                      RefusedCase{"BoxLetterForZero",
                                  Field::Bump,
                                  "5O",
                                  "Maximum bump travel of tyre contact patch",
                                  kNoNumber,
                                  {app::kTravelPage, "txtBump"}},
                      RefusedCase{"BoxWord",
                                  Field::Wheelbase,
                                  "long",
                                  "Wheelbase",
                                  kNoNumber,
                                  {app::kVehiclePage, "txtWheelbase"}},
                      RefusedCase{"BoxRateOfOtherUnit",
                                  Field::ArbRate,
                                  "6 N/deg",
                                  "ARB rate",
                                  kNoNumber,
                                  {app::kVehiclePage, "txtARBRate"}},
                      RefusedCase{"ForceTwoNumbers",
                                  Field::ForceZ,
                                  "1 2 3x",
                                  "Z direction",
                                  kNoNumber,
                                  {app::kLoadCasesPage, "txtForceZ"}},
                      RefusedCase{"AccelWord",
                                  Field::Accel,
                                  "high",
                                  "Acceleration",
                                  kNoNumber,
                                  {app::kLoadCasesPage, "txtAccel"}},
                      RefusedCase{"AccelWithUnit",
                                  Field::Accel,
                                  "0.8g",
                                  "Acceleration",
                                  kNoNumber,
                                  {app::kLoadCasesPage, "txtAccel"}},
                      RefusedCase{"BalancePercent",
                                  Field::BrakeBalance,
                                  "60%",
                                  "% Front brake balance",
                                  kNoNumber,
                                  {app::kLoadCasesPage, "txtBrakeBalance"}},
                      RefusedCase{"CellOutOfRange", Field::PointX, "1e999", "",
                                  "holds a number out of range", kGrid},
                      RefusedCase{"BoxOutOfRange",
                                  Field::Bump,
                                  "-1e999",
                                  "Maximum bump travel of tyre contact patch",
                                  "holds a number out of range",
                                  {app::kTravelPage, "txtBump"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AcceptedCase {
    const char* name;
    const char* text;
    double cgx;  // mm
};

class AcceptedText : public EditorCommitTest, public ::testing::WithParamInterface<AcceptedCase> {};

// Text the editor takes as a whole number, with or without the unit shown beside the box.
TEST_P(AcceptedText, IsReadAsTheNumberItShows) {
    app::EditorPages pages = Pages();
    pages.vehicle.cgx = GetParam().text;
    // The same text goes into a box and a grid cell, so both readers are held to the same result.
    pages.points.cells[RowOf(engine::ptWC)][1] = GetParam().text;
    ASSERT_EQ(app::ApplyEditorPages(pages, app::ProgramRecords(), Logging()),
              app::ApplyOutcome::Applied);
    EXPECT_EQ(engine::Vehicle.CGX, GetParam().cgx);
    EXPECT_EQ(engine::StaticPoints()(engine::ptWC).X, GetParam().cgx);
    EXPECT_TRUE(messages_.Prompts().empty());
}

// Blanks are dropped wherever they stand, so \"1 000\" is 1000. The unit may follow with or
// without a blank, and empty text is 0, not an error.
INSTANTIATE_TEST_SUITE_P(Texts, AcceptedText,
                         ::testing::Values(AcceptedCase{"Plain", "-12.5", -12.5},
                                           AcceptedCase{"WithUnit", "12.5mm", 12.5},
                                           AcceptedCase{"WithUnitAfterBlank", " 12.5 mm ", 12.5},
                                           AcceptedCase{"BlanksInside", "1 000", 1000.0},
                                           AcceptedCase{"Exponent", "2.5E3", 2500.0},
                                           AcceptedCase{"Empty", "", 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- One number syntax in every box and cell ----

struct BoxKind {
    const char* name;
    Field field;
    const char* what;  // the field's name in the message
};

// One field for each way a text is read: a grid cell, a length, a force, a single-precision number
// and a percentage rounded to two decimals.
constexpr BoxKind kBoxKinds[] = {
    {"Cell", Field::PointX, "X of Centre of wheel"},
    {"Length", Field::Wheelbase, "Wheelbase"},
    {"Force", Field::ForceZ, "Z direction"},
    {"Acceleration", Field::Accel, "Acceleration"},
    {"BrakeBalance", Field::BrakeBalance, "% Front brake balance"},
};

struct TypedCase {
    const char* name;
    const char* text;
    // Empty means that the text must be refused, so a case cannot mix up a refusal with a stored
    // 0.
    std::optional<double> number;  // what every box reads; none: refused
};

// GoogleTest finds these by the namespace of the argument and prints the case name on failure
// instead of the raw bytes of the struct.
void PrintTo(const BoxKind& box, std::ostream* os) { *os << box.name; }
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class TypedNumber : public FieldTest,
                    public ::testing::WithParamInterface<std::tuple<BoxKind, TypedCase>> {
protected:
    // The counterpart of TextOf: where the typed text ends up in the records. It must cover each
    // field listed in kBoxKinds; for the others it throws.
    static double Stored(Field field) {
        switch (field) {
            case Field::PointX:
                return engine::StaticPoints()(engine::ptWC).X;
            case Field::Wheelbase:
                return engine::Vehicle.Wheelbase;
            case Field::ForceZ:
                return engine::Vehicle.ZForce;
            case Field::Accel:
                return engine::Vehicle.GAccel;
            case Field::BrakeBalance:
                return engine::Vehicle.FrontBrakeBalanceSplitPC;
            default:
                throw std::logic_error("no box of this kind");
        }
    }
};

// A point for decimals, "," only between groups of three digits, whatever the box: a comma
// typed for a point is refused, never read as a larger number.
TEST_P(TypedNumber, ReadsAlikeInEveryKindOfBox) {
    const auto& [box, c] = GetParam();
    // Units of factor 1, and numbers that a single-precision acceleration and a brake
    // balance of two decimals hold exactly: every box stores the number typed.
    engine_test::BuildUnitTables({"mm", "N", "kg", "N/mm"});
    // Taken after the unit tables are rebuilt, and before the pages, so that records and texts
    // belong to the same units.
    const EditedRecords before = Edited();
    app::EditorPages pages = Pages();
    TextOf(pages, box.field) = c.text;
    const app::ApplyOutcome outcome =
        app::ApplyEditorPages(pages, app::ProgramRecords(), Logging());
    if (c.number) {
        EXPECT_EQ(outcome, app::ApplyOutcome::Applied);
        // An exact comparison is possible for the largest case too: 1048576.25 is 2^20 plus a
        // quarter and needs 23 significant bits, within the 24 of single precision.
        EXPECT_EQ(Stored(box.field), *c.number);
        EXPECT_TRUE(messages_.Prompts().empty());
    } else {
        EXPECT_EQ(outcome, app::ApplyOutcome::Refused);
        EXPECT_EQ(messages_.Prompts(),
                  Lines{std::string("Type mismatch while reading ") + box.what + ": the text \"" +
                        c.text + "\" is not a number"});
        EXPECT_EQ(Edited(), before);
    }
}

// Five kinds of box with eleven texts give 55 tests. Commas must split the whole part into groups
// of three after a first group that is not a lone zero: \"1,234.5\" is 1234.5, while \"0,8\",
// \"1,23\" and \"0,800\" are refused. Dropping every comma would read \"0,8\" as 8, ten times too
// large.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedNumber,
    ::testing::Combine(::testing::ValuesIn(kBoxKinds),
                       ::testing::Values(TypedCase{"Point", "-12.25", -12.25},
                                         TypedCase{"Thousands", "1,234.5", 1234.5},
                                         TypedCase{"Millions", "-1,048,576.25", -1048576.25},
                                         TypedCase{"ThousandsAmongBlanks", " 12,345 ", 12345.0},
                                         TypedCase{"CommaForPoint", "0,8", std::nullopt},
                                         TypedCase{"GroupOfTwo", "1,23", std::nullopt},
                                         TypedCase{"GroupOfTwoBeforePoint", "12,34.5",
                                                   std::nullopt},
                                         TypedCase{"CommaFirst", ",5", std::nullopt},
                                         TypedCase{"DoubledComma", "1,,234", std::nullopt},
                                         TypedCase{"CommaInFraction", "1,234,5", std::nullopt},
                                         TypedCase{"GroupAfterZero", "0,800", std::nullopt})),
    [](const auto& info) {
        // Box kind and text name together, for example CellThousands, which keeps the names unique
        // across the combination.
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

// Pasted cells wait in the grid as text and are read at the commit like typed ones.
TEST_F(EditorCommitTest, PastedCellsFollowTheSameSyntax) {
    app::EditorPages pages = Pages();
    int first = 1;  // the point of the first data row
    // Relies on at least one point being in use; the grid lists used points only, so its first
    // data row belongs to this one.
    while (!engine::PointNames()(first).Used) {
        ++first;
    }
    // The paste fills X, Y and Z of the first data row, one value between each pair of tabs. The
    // paste itself accepts \"0,8\"; the refusal comes at the commit and names Y, the second value.
    app::PasteIntoGrid(pages.points, "1,234.5\t0,8\t7\r\n");
    EXPECT_EQ(app::ApplyEditorPages(pages, app::ProgramRecords(), Logging()),
              app::ApplyOutcome::Refused);
    EXPECT_EQ(messages_.Prompts(),
              Lines{"Type mismatch while reading Y of " + engine::PointNames()(first).Description +
                    ": the text \"0,8\" is not a number"});

    // Pasted over the same three cells, so the refused text is gone and the same pages can now be
    // applied. \"-2,000\" is read as -2000.
    app::PasteIntoGrid(pages.points, "1,234.5\t-2,000\t7\r\n");
    EXPECT_EQ(app::ApplyEditorPages(pages, app::ProgramRecords(), Logging()),
              app::ApplyOutcome::Applied);
    EXPECT_EQ(engine::StaticPoints()(first).X, 1234.5);
    EXPECT_EQ(engine::StaticPoints()(first).Y, -2000.0);
}

// ---- Leaving the type page ----

TEST_F(EditorCommitTest, LeavingTheTypePageWithoutANewTypeWritesNothing) {
    const EditedRecords before = Edited();
    app::ViewTable grid = Pages().points;
    // A point edit without a new type is not stored on leaving the page; it stays in the grid
    // until the editor is applied.
    grid.cells[RowOf(engine::ptWC)][1] = "123.45";
    EXPECT_EQ(app::LeaveTypePage(app::TypeOfRecord(engine::Setup), grid, app::ProgramRecords(),
                                 Logging()),
              app::TypeCommit::Unchanged);
    EXPECT_EQ(Edited(), before);
    EXPECT_TRUE(log_.empty());
    EXPECT_TRUE(messages_.Prompts().empty());
}

TEST_F(EditorCommitTest, ANewTypeIsWrittenWithThePointsAndRecalculated) {
    // Starts as true so that the last checks can show that writing the type dropped the old
    // results.
    engine::Setup.Calculated = true;
    app::EditorPages pages = Pages();
    pages.points.cells[RowOf(engine::ptWC)][1] = "123.45";
    pages.type.springMechanism = engine::smOutboardToUpright;
    messages_.SetAnswer(halvo::kAnswerYes);
    // Unlike Apply, leaving the page asks before it writes the type, and on Yes it stores the
    // edited points along with it. The callbacks then run in the same order as for Apply.
    EXPECT_EQ(app::LeaveTypePage(pages.type, pages.points, app::ProgramRecords(), Logging()),
              app::TypeCommit::Written);
    EXPECT_EQ(engine::Setup.SpringMechanism, engine::smOutboardToUpright);
    EXPECT_EQ(engine::StaticPoints()(engine::ptWC).X, 123.45);
    EXPECT_EQ(log_, (Lines{"typeWritten", "initGeo", "refresh"}));
    EXPECT_FALSE(engine::Setup.Calculated);  // the refresh recalculates
    EXPECT_EQ(messages_.Prompts(), Lines{app::kTypeQuestion});
}

TEST_F(EditorCommitTest, ANewTypeDeclinedOrWithABadCellWritesNothing) {
    const EditedRecords before = Edited();
    app::EditorPages pages = Pages();
    pages.points.cells[RowOf(engine::ptWC)][1] = "123.45";
    pages.type.springMechanism = engine::smOutboardToUpright;
    // First round: the cell is valid and the answer is No. Neither the type nor the point edit may
    // reach the records.
    messages_.SetAnswer(halvo::kAnswerNo);
    EXPECT_EQ(app::LeaveTypePage(pages.type, pages.points, app::ProgramRecords(), Logging()),
              app::TypeCommit::Declined);
    EXPECT_EQ(Edited(), before);

    // Second round: the answer would now be Yes, so whatever stops the commit is the bad cell and
    // not the user.
    messages_.SetAnswer(halvo::kAnswerYes);
    pages.points.cells[RowOf(engine::ptWC)][2] = "3O0";
    std::vector<app::FieldPlace> shown;
    app::EditorActions actions = Logging();
    actions.refused = [&shown](const app::FieldPlace& place) { shown.push_back(place); };
    EXPECT_EQ(app::LeaveTypePage(pages.type, pages.points, app::ProgramRecords(), actions),
              app::TypeCommit::Refused);
    EXPECT_EQ(Edited(), before);
    EXPECT_TRUE(log_.empty());
    // One line from each round: the question from the first, the refusal from the second. There is
    // no second question, so the cells are checked before the user is asked about the type.
    EXPECT_EQ(messages_.Prompts(), (Lines{app::kTypeQuestion,
                                          "Type mismatch while reading Y of Centre of wheel: the "
                                          "text \"3O0\" is not a number"}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].page, app::kPointsPage);
    // Column 0 holds the point's name, so 2 is Y, as in the message.
    EXPECT_EQ(shown[0].column, 2u);
}

}  // namespace
