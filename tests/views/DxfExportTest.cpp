// The DXF drawing: its exact text, the entities each layout yields, and a file that is
// either written whole or left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "CDXF.h"
#include "CaseNames.h"
#include "DxfExport.h"
#include "Error.h"
#include "MExport.h"
#include "SGlobals.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "TextLines.h"

namespace {

using namespace engine;
using testing_support::FileBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;
using views_test::Lines;

using testing_support::PrintTo;

// Counts whole lines equal to LINE. The section name ENTITIES and the padded group codes never
// match, so the result is the number of line entities in the drawing.
std::size_t CountEntities(const std::string& text) {
    const std::vector<std::string> lines = Lines(text);
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), "LINE"));
}

// Eight pairs of group code and value make the sixteen lines. A number that is not negative gets a
// space where the minus sign would stand, and each number is followed by one space. The circle and
// the label must add nothing to the text, and the colour passed to AddLine does not show in it
// either.
TEST(CDXF, WritesOneLineEntityAsSixteenLinesWithSpacedNumbers) {
    std::string file;
    views::CDXF dxf(file);
    dxf.AddLine(12.5, -250.25, 0.0, -0.5, 1e-5, 735.0, views::Rgb(255, 0, 0));
    dxf.AddCircle(0, 0, 0, 0, 1, 0, 300, 0);
    dxf.AddLabel(0, 0, 0, "X");
    EXPECT_EQ(file,
              " 0 \r\nLINE\r\n 8 \r\nKestrune\r\n"
              " 10 \r\n 12.5 \r\n 20 \r\n-250.25 \r\n 30 \r\n 0 \r\n"
              " 11 \r\n-0.5 \r\n 21 \r\n 1E-05 \r\n 31 \r\n 735 \r\n");
}

// The opening and the closing are four lines each, which the line arithmetic in the tests below
// relies on.
TEST(CDXF, FrameOpensTheEntitiesSectionAndEndsTheFile) {
    std::string file;
    views::CDXF::WriteOpening(file);
    views::CDXF::WriteClosing(file);
    EXPECT_EQ(file, " 0 \r\nSECTION\r\n 2 \r\nENTITIES\r\n 0 \r\nENDSEC\r\n 0 \r\nEOF\r\n");
}

TEST(CDXF, KeepsFifteenSignificantDigits) {
    std::string file;
    views::CDXF dxf(file);
    // The first value has more digits than are kept: 1234.56789012345678 is rounded at the
    // fifteenth to 1234.56789012346. Shorter values such as -0.1 gain no trailing zeros.
    dxf.AddLine(1234.56789012345678, -0.1, 1.0 / 3.0, 0, 0, 0, 0);
    const std::vector<std::string> lines = Lines(file);
    EXPECT_EQ(lines[5], " 1234.56789012346 ");
    EXPECT_EQ(lines[7], "-0.1 ");
    EXPECT_EQ(lines[9], " 0.333333333333333 ");
}

class DxfDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        state_ = std::make_unique<TSuspState>();
        // Each point gets its own value on each axis, so a swapped point or axis shows up in the
        // text. Point 10, for example, becomes 100, 510, 110.
        for (int p = 1; p <= kNumPoints; ++p) {
            state_->Points(p).X = 10.0 * p;
            state_->Points(p).Y = 500.0 + p;
            state_->Points(p).Z = 100.0 + p;
        }
        // Has to follow the loop, which would otherwise overwrite this zero.
        state_->Points(ptWTCP).Z = 0.0;
    }
    TSetup setup_;
    std::unique_ptr<TSuspState> state_;
};

// The rows of kCounts are filled by position, so the order of these fields must match them.
struct CountCase {
    const char* name;
    std::int32_t spring;
    std::int32_t arb;
    std::int32_t third;
    bool driveshaft;
    std::size_t entities;
};

class DxfEntityCount : public DxfDrawingTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(DxfEntityCount, OneEntityPerLineOfTheViewWithoutCircleOrAxes) {
    const CountCase& c = GetParam();
    setup_.SpringMechanism = c.spring;
    setup_.ARBMechanism = c.arb;
    setup_.ThirdSpringMechanism = c.third;
    // Set for every case, yet the expected counts grow by a centre spring only where the third
    // spring mechanism asks for one.
    setup_.CentreSpringSystem = cssLongitudinalViaTBar;
    setup_.DriveShaftExists = c.driveshaft;
    const std::string text = views::DxfDrawing(*state_, *state_, setup_);
    EXPECT_EQ(CountEntities(text), c.entities);
    const std::vector<std::string> lines = Lines(text);
    // Opening, 16 lines per entity, closing, and the empty piece after the last CR LF.
    EXPECT_EQ(lines.size(), 4 + 16 * c.entities + 4 + 1);
    EXPECT_EQ(lines[3], "ENTITIES");
    // The last element is the empty piece, so EOF is the one before it. With 12 entities there are
    // 4 + 192 + 4 + 1 = 201 elements.
    EXPECT_EQ(lines[lines.size() - 2], "EOF");
}

// The sums keep the parts of a layout apart: 12 lines as in the first row, 6 more in both pushrod
// rows, then the bar and any centre spring, giving 21 and 29.
const CountCase kCounts[] = {
    {"NoSpringNoOptions", smNone, arbNone, tsmCornerSpring, false, 12},
    {"StrutNoOptions", smMacphersonStrut, arbNone, tsmCornerSpring, false, 10},
    {"PushrodWithDropLinkBar", smPushrodToUpright, arbDropLinkToRocker, tsmCornerSpring, false,
     12 + 6 + 3},
    {"TBarBarAndTBarCentreSpringTwice", smPushrodToUpright, arbTBarToRocker,
     tsmCornerAndCentreSpring, false, 12 + 6 + 6 + 5},
    {"OutboardWithDriveshaft", smOutboardToLowerWishbone, arbNone, tsmCornerSpring, true, 14},
};

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Layouts, DxfEntityCount, ::testing::ValuesIn(kCounts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DxfDrawingTest, CoordinatesAreTheStatesOwnWithoutTurnOrScale) {
    const std::vector<std::string> lines = Lines(views::DxfDrawing(*state_, *state_, setup_));
    // The first entity is the lower wishbone's front leg, LWIF to LWO.
    const TPoint& lwif = state_->Points(ptLWIF);
    const TPoint& lwo = state_->Points(ptLWO);
    // The 4 skips the opening. Within an entity the first end's X, Y and Z are at 5, 7 and 9, and
    // the second end's at 11, 13 and 15.
    EXPECT_EQ(lines[4 + 5], " 100 ");
    EXPECT_EQ(lines[4 + 7], " 510 ");
    EXPECT_EQ(lines[4 + 9], " 110 ");
    EXPECT_EQ(lwif.X, 100.0);
    EXPECT_EQ(lwo.X, 80.0);
    EXPECT_EQ(lines[4 + 11], " 80 ");
    EXPECT_EQ(lines[4 + 13], " 508 ");
    EXPECT_EQ(lines[4 + 15], " 108 ");
}

// ---- The file ----

class DxfFileTest : public DxfDrawingTest {
protected:
    TempFolder folder_;
};

TEST_F(DxfFileTest, WritesTheDrawingAndReplacesAnEarlierFile) {
    const std::string path = folder_ / "corner.dxf";
    // Far longer than the drawing, so writing over it in place without truncating would leave a
    // tail of x and fail the comparison.
    WriteBytes(path, std::string(100000, 'x'));
    views::ExportDxf(path, *state_, *state_, setup_);
    EXPECT_EQ(FileBytes(path), views::DxfDrawing(*state_, *state_, setup_));
    setup_.SpringMechanism = smMacphersonStrut;
    views::ExportDxf(path, *state_, *state_, setup_);
    EXPECT_EQ(CountEntities(FileBytes(path)), 10u);
    // Nothing is left beside it.
    std::size_t files = 0;
    // Counts whatever the folder holds, so a leftover temporary file would make it two.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

TEST_F(DxfFileTest, AFailedDrawingLeavesAnEarlierFileAsItWas) {
    const std::string path = folder_ / "corner.dxf";
    WriteBytes(path, "the good drawing");
    // The bar's lever is chosen by distance, and a distance this far out overflows.
    setup_.ARBMechanism = arbDropLinkToUpright;
    // The square of 1e200 would be 1e400, beyond the largest double of about 1.8e308.
    state_->Points(ptARP1).X = 1e200;
    try {
        views::ExportDxf(path, *state_, *state_, setup_);
        // FAIL records the failure and returns from the test rather than throwing, so the handler
        // below sees only errors from the export.
        FAIL() << "the drawing did not fail";
    } catch (const halvo::Error& e) {
        EXPECT_EQ(views::ExportFailedText(e.Description()),
                  "There was an error while exporting. \rError was: Overflow");
    }
    EXPECT_EQ(FileBytes(path), "the good drawing");
}

TEST_F(DxfFileTest, AFullDiskLeavesAnEarlierFileAsItWasAndSaysWhy) {
    const std::string path = folder_ / "corner.dxf";
    WriteBytes(path, "the good drawing");
    // Comes after the earlier file is written, so that only the export meets the fault. It needs a
    // name, since an unnamed temporary would be destroyed before the export runs.
    const halvo::ScopedWriteFault fullDisk(ENOSPC, 200);
    try {
        views::ExportDxf(path, *state_, *state_, setup_);
        FAIL() << "the write did not fail";
    } catch (const halvo::Error& e) {
        EXPECT_EQ(views::ExportFailedText(e.Description()),
                  "There was an error while exporting. \rError was: Disk full");
    }
    EXPECT_EQ(FileBytes(path), "the good drawing");
}

TEST_F(DxfFileTest, AFolderThatIsNotThereFailsAndWritesNothing) {
    const std::string path = folder_ / "missing/corner.dxf";
    EXPECT_THROW(views::ExportDxf(path, *state_, *state_, setup_), halvo::Error);
    // Checking the folder rather than the file also shows that the export does not create missing
    // folders.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
}

}  // namespace
