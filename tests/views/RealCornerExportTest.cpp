// Exports of corners that the calculation has really solved: every file is whole, holds
// no text of a value that is not a number, and its counts agree with the sweep.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CalcFixtures.h"
#include "CaseNames.h"
#include "MExport.h"
#include "MessageCapture.h"
#include "NumberText.h"
#include "SCalcs.h"
#include "SGlobals.h"
#include "SetupNames.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "TextLines.h"

namespace {

using namespace engine;
using testing_support::FileBytes;
using testing_support::MessageCapture;
using testing_support::TempFolder;
using views_test::Lines;
using views_test::Split;

using testing_support::PrintTo;

// What a value that is not a finite number would leave in the text.
bool HoldsNonNumberText(const std::string& text) {
    for (const char* bad : {"nan", "NaN", "NAN", "inf", "Inf", "INF"}) {
        if (text.find(bad) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The lines of one block: from its "TITLE:" line to the empty line that ends it.
std::vector<std::string> Block(const std::vector<std::string>& lines, const std::string& title) {
    std::vector<std::string> block;
    bool in = false;
    for (const std::string& line : lines) {
        if (line == "TITLE:\t" + title) {
            in = true;
        } else if (in && line.empty()) {
            break;
        }
        if (in) {
            block.push_back(line);
        }
    }
    return block;
}

struct CornerCase {
    const char* name;
    std::function<void()> load;
};

class RealCornerExportTest : public ::testing::TestWithParam<CornerCase> {
protected:
    void SetUp() override {
        engine_test::LoadCorner(GetParam().load);
        CalculateSuspension();
        ASSERT_TRUE(engine::Setup.Calculated);
        nW_ = engine::Setup.NumWheelPoints;
        nR_ = engine::Setup.NumRackPoints;
        // As the batch leaves them after opening the file: the static position shown.
        Settings.Info.Version = "5.4.5";
        Settings.ViewState.ViewWheelIdx = engine::Setup.StaticWheelIdx;
        Settings.ViewState.ViewRackIdx = engine::Setup.StaticRackIdx;
        Settings.CommandLine.Header = true;
        Settings.CommandLine.RackIdx = 0;
        Settings.CommandLine.WheelIdx = 0;
    }

    std::string Run(std::int32_t type,
                    views::ExportOutcome expected = views::ExportOutcome::Written) {
        const std::string path = folder_ / "out.txt";
        EXPECT_EQ(views::Export(type, path, true), expected);
        return FileBytes(path);
    }

    int nW_ = 0;
    int nR_ = 0;
    TempFolder folder_;
};

TEST_P(RealCornerExportTest, AllChannelsHaveFiftyCellsInEveryRowOfTheRackSweep) {
    Settings.CommandLine.Variable = vvRackTravel;
    const std::string text = Run(etAllChannels);
    EXPECT_FALSE(HoldsNonNumberText(text));
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 4u + 2u + 2u + static_cast<std::size_t>(nR_) + 4u);
    EXPECT_EQ(lines[0], "CREATED BY:\tKestrune v5.4.5");
    EXPECT_EQ(lines[4], "TITLE:\tAll channels");
    EXPECT_EQ(lines[5], "Values at wheel travel from static = 0 mm");
    for (int row = 0; row < nR_ + 2; ++row) {
        const std::vector<std::string> cells = Split(lines[6 + row], "\t");
        ASSERT_EQ(cells.size(), 50u) << "row " << row;
        if (row >= 2) {
            for (const std::string& cell : cells) {
                EXPECT_FALSE(cell.empty()) << "row " << row;
            }
            // Column 26 is the rack travel of rack row `row`.
            EXPECT_EQ(cells[26],
                      ValueToDisplay(RackTravelFromIndex(static_cast<std::int16_t>(row)), utLength))
                << "row " << row;
        }
    }
    EXPECT_EQ(text.substr(text.size() - 6), "\r\n\r\n\r\n");
}

TEST_P(RealCornerExportTest, ViewsOfTheWheelSweepHaveOneRowPerWheelState) {
    Settings.CommandLine.Variable = vvWheelTravel;
    Settings.CommandLine.Header = false;
    MessageCapture capture;  // link loads of a layout without them say so
    struct Expected {
        std::int32_t view;
        const char* title;
        const char* separator;
        std::size_t travelColumn;  // where the wheel travel stands
    };
    const Expected views[] = {
        {vtLateralGeometry, "Lateral Geometry", ",", 0},
        {vtSpringDetails, "Spring Details", ",", 0},
        {vtPlot, "Ackerman % v. Wheel travel from static", "\t", 0},
        {vtAllChannels, "All channels", "\t", chWheelTravel - 2},
    };
    for (const Expected& e : views) {
        Settings.CommandLine.Table = e.view;
        const std::string text = Run(etCurrentView);
        EXPECT_FALSE(HoldsNonNumberText(text)) << e.title;
        const std::vector<std::string> block = Block(Lines(text), e.title);
        // Title, subtitle, two heading rows and the wheel states.
        ASSERT_EQ(block.size(), 4u + static_cast<std::size_t>(nW_)) << e.title;
        EXPECT_EQ(block[1], "Values at rack travel from static = 0 mm") << e.title;
        const std::size_t columns = Split(block[2], e.separator).size();
        for (int w = 2; w <= nW_ + 1; ++w) {
            const std::string& row = block[static_cast<std::size_t>(w) + 2];
            // A cell of the comma text may hold a quoted "###,##0" value.
            if (std::string(e.separator) == "\t") {
                EXPECT_EQ(Split(row, "\t").size(), columns) << e.title << " row " << w;
            }
            const std::string travel =
                ValueToDisplay(WheelTravelFromIndex(static_cast<std::int16_t>(w)), utLength);
            if (e.travelColumn == 0) {
                EXPECT_EQ(row.substr(0, travel.size() + 1), travel + e.separator)
                    << e.title << " row " << w;
            } else {
                EXPECT_EQ(Split(row, "\t")[e.travelColumn], travel) << e.title << " row " << w;
            }
        }
    }

    // Link Loads: three tables against the wheel states, or their titles alone.
    Settings.CommandLine.Table = vtLinkLoads;
    const bool none = engine::Setup.SpringMechanism == smNone;
    const std::vector<std::string> lines =
        Lines(Run(etCurrentView, none ? views::ExportOutcome::WrittenWithoutResults
                                      : views::ExportOutcome::Written));
    const std::size_t rows = none ? 1u : 3u + nW_;
    EXPECT_EQ(Block(lines, "Link Loads - Upper Wishbone Loads").size(), rows);
    EXPECT_EQ(Block(lines, "Link Loads - Lower Wishbone Loads").size(), rows);
}

TEST_P(RealCornerExportTest, SuspvarTablesMatchTheSweep) {
    // Version 1.1: the static rack row's wheel states and the rack rows' steering.
    {
        const std::string text = Run(etSUSPVAR1_1);
        EXPECT_FALSE(HoldsNonNumberText(text));
        const std::vector<std::string> lines = Lines(text);
        std::size_t table = 0;
        while (table < lines.size() && lines[table] != "[SUSPVAR TABLE]\t") {
            ++table;
        }
        ASSERT_LT(table + nW_ + 1, lines.size());
        for (int i = 1; i <= nW_; ++i) {
            EXPECT_EQ(Split(lines[table + i], "\t").size(), 8u) << i;
        }
        EXPECT_EQ(lines[table + nW_ + 1], "[STEERING TABLE]\t");
        for (int j = 1; j <= nR_; ++j) {
            EXPECT_EQ(Split(lines[table + nW_ + 1 + j], "\t").size(), 2u) << j;
        }
    }

    // Version 2.2 needs a spring whose length moves with the wheel.
    if (engine::Setup.SpringMechanism == smNone) {
        MessageCapture capture;
        EXPECT_EQ(views::Export(etSUSPVAR2_2, folder_ / "none.sv", true),
                  views::ExportOutcome::Failed);
        EXPECT_EQ(capture.Messages().size(), 1u);
        return;
    }
    const std::string text = Run(etSUSPVAR2_2);
    EXPECT_FALSE(HoldsNonNumberText(text));
    const std::vector<std::string> lines = Lines(text);
    int tables = 0;
    std::vector<std::string> axis;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != "[STEERING DATA TABLE]\t" &&
            lines[i].rfind("[SUSPENSION DATA TABLES PAGE ", 0) != 0) {
            continue;
        }
        ++tables;
        ASSERT_LT(i + nW_ + 1, lines.size());
        std::vector<std::string> column;
        for (int w = 0; w <= nW_; ++w) {
            const std::vector<std::string> cells = Split(lines[i + 1 + w], "\t");
            ASSERT_EQ(cells.size(), static_cast<std::size_t>(nR_ + 1)) << lines[i];
            column.push_back(cells[0]);
            if (w == 0) {
                EXPECT_EQ(cells[0], "0") << lines[i];
            }
        }
        // Every table has the same strut-length axis.
        if (axis.empty()) {
            axis = column;
        }
        EXPECT_EQ(column, axis) << lines[i];
    }
    EXPECT_EQ(tables, 13);
    // The strut-length axis is the static rack row's spring length, in its order.
    for (int w = 1; w <= nW_; ++w) {
        const double length = Susp.Rack(engine::Setup.StaticRackIdx)
                                  .Wheel(w + 1)
                                  .ChannelValues(chSpringLength)
                                  .ToDouble();
        EXPECT_NEAR(halvo::Val(axis[static_cast<std::size_t>(w)]), length, 1e-6 * std::fabs(length))
            << w;
    }
}

const CornerCase kCorners[] = {
    {"DoubleWishbone", engine_test::LoadDoubleWishbone},
    {"PushrodRocker", engine_test::LoadPushrodRocker},
    {"Strut", engine_test::LoadStrut},
};

INSTANTIATE_TEST_SUITE_P(Corners, RealCornerExportTest, ::testing::ValuesIn(kCorners),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
