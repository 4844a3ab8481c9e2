// The DXF drawing of every example corner, read back by a DXF reader that is not ours
// (Debian's python3-ezdxf): the file passes its audit, holds only lines on our layer,
// and every line ends at a point of the drawn state as its coordinates table shows it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DxfExport.h"
#include "EngineTestSupport.h"
#include "ExampleCorners.h"
#include "MData.h"
#include "MDisplayTable.h"
#include "NumberText.h"
#include "SCalcs.h"
#include "SGlobals.h"
#include "TempFolder.h"
#include "TestFiles.h"

namespace {

using namespace engine;

// The display text of the coordinates table has two decimals in mm.
constexpr double kCoordinateTolerance = 0.01;
constexpr const char* kPython = "/usr/bin/python3";

// Prints the audit's error count, then one line per entity: type, layer, both ends.
constexpr const char* kReader = R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("errors", len(auditor.errors))
for e in doc.modelspace():
    if e.dxftype() == "LINE":
        s, t = e.dxf.start, e.dxf.end
        print(e.dxftype(), e.dxf.layer, repr(s.x), repr(s.y), repr(s.z), repr(t.x), repr(t.y), repr(t.z))
    else:
        print(e.dxftype(), e.dxf.layer)
)";

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : line + " ") {
        if (c == ' ' || c == '\n') {
            if (!word.empty()) {
                words.push_back(word);
            }
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

// The reader's output lines; false when the command could not run.
bool RunReader(const std::string& command, std::vector<std::string>& lines, int& status) {
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return false;
    }
    std::string line;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        line += buffer;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            lines.push_back(line);
            line.clear();
        }
    }
    status = ::pclose(pipe);
    return true;
}

bool ReaderAvailable() {
    const std::string command = std::string(kPython) + " -c \"import ezdxf\" 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

struct ExampleCase {
    const char* file;
    std::size_t lines;
};

class DxfExampleTest : public ::testing::TestWithParam<ExampleCase> {
protected:
    testing_support::TempFolder folder_;
};

TEST_P(DxfExampleTest, ReaderFindsOnlyOurLinesEndingAtTheStatesPoints) {
    if (!ReaderAvailable()) {
        GTEST_SKIP() << "python3-ezdxf is not installed (scripts/deps installs it)";
    }
    engine_test::ResetRecords({"mm", "N", "kg", "N/mm"});
    ASSERT_TRUE(app::DataLoad(std::string(KESTRUNE_EXAMPLES_DIR) + "/" + GetParam().file, true));
    CalculateSuspension();
    ASSERT_TRUE(engine::Setup.Calculated);
    // A state off the static one: full travel at the first rack position.
    const std::int16_t wheel = 2;
    const std::int16_t rack = 2;
    const TSuspState& state = Susp.Rack(rack).Wheel(wheel);
    const std::string path = folder_ / "corner.dxf";
    views::ExportDxf(path, state, Susp.Rack(1).Wheel(1), engine::Setup);
    testing_support::WriteBytes(folder_ / "read.py", kReader);

    std::vector<std::string> out;
    int status = -1;
    ASSERT_TRUE(
        RunReader(std::string(kPython) + " " + (folder_ / "read.py") + " " + path, out, status));
    ASSERT_EQ(status, 0);
    ASSERT_EQ(out.size(), 1 + GetParam().lines);
    EXPECT_EQ(out[0], "errors 0");

    // Which of the state's points a line end stands at, 0 for none.
    const auto pointAt = [&state](double x, double y, double z) {
        for (int p = 1; p <= kNumPoints; ++p) {
            const TPoint& point = state.Points(p);
            if (std::fabs(point.X - x) <= kCoordinateTolerance &&
                std::fabs(point.Y - y) <= kCoordinateTolerance &&
                std::fabs(point.Z - z) <= kCoordinateTolerance) {
                return p;
            }
        }
        return 0;
    };
    // The coordinates table shows the layout's pickups (not the bar's or the
    // driveshaft's); where it shows a point, it shows it where the drawing has it.
    const views::ResultTable table = views::DisplayTableCoordinates(wheel, rack);
    const auto tableAgrees = [&table](const TPointName& design, double x, double y, double z) {
        for (std::int32_t row = 2; row < table.Rows(); ++row) {
            if (table.Text(row, 0) == design.Description) {
                return std::fabs(halvo::Val(table.Text(row, 1)) - x) <= kCoordinateTolerance &&
                       std::fabs(halvo::Val(table.Text(row, 2)) - y) <= kCoordinateTolerance &&
                       std::fabs(halvo::Val(table.Text(row, 3)) - z) <= kCoordinateTolerance;
            }
        }
        return false;
    };
    int fromTable = 0;
    for (std::size_t i = 1; i < out.size(); ++i) {
        const std::vector<std::string> w = Words(out[i]);
        ASSERT_EQ(w.size(), 8u) << out[i];
        EXPECT_EQ(w[0], "LINE");
        EXPECT_EQ(w[1], "Kestrune");
        for (std::size_t end = 0; end < 2; ++end) {
            const double x = halvo::Val(w[2 + 3 * end]);
            const double y = halvo::Val(w[3 + 3 * end]);
            const double z = halvo::Val(w[4 + 3 * end]);
            const int p = pointAt(x, y, z);
            ASSERT_NE(p, 0) << "entity " << i << " end " << end << ": " << out[i];
            const TPointName& design = PointNames()(p);
            if (design.Used) {
                EXPECT_TRUE(tableAgrees(design, x, y, z)) << design.Description;
                ++fromTable;
            }
        }
    }
    // Wishbones, trackrod and upright are all in the table.
    EXPECT_GE(fromTable, 14);
}

INSTANTIATE_TEST_SUITE_P(Examples, DxfExampleTest,
                         ::testing::Values(ExampleCase{"FrontDoubleWishbone.kgv", 12},
                                           ExampleCase{"FrontPushrodRocker.kgv", 21},
                                           ExampleCase{"RearDoubleWishboneDriveshaft.kgv", 14},
                                           ExampleCase{"MacphersonStrut.kgv", 10}),
                         [](const auto& info) {
                             return app_testing::ExampleCaseName(info.param.file);
                         });

}  // namespace
