// The example corners calculated on one thread and on several: every state's points and
// channels bit for bit the same, the figures derived from them, the flags and the
// message of a calculation that fails part-way.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "MData.h"
#include "MessageCapture.h"
#include "RowWorkers.h"
#include "SCalcs.h"
#include "SInitGeo.h"

namespace {

using namespace engine;

// What a calculation leaves: the states of the sweep's rows, design row included, the
// corner's figures, the flags and the messages shown.
struct CalculationResult {
    int lastRack = 0;
    int lastWheel = 0;
    std::vector<TSuspState> states;
    TLinkLengths lengths;
    TDynamics dynamics;
    TDamperCoeffs coeffs;
    bool calculated = false;
    bool geometryValid = false;
    std::vector<std::string> prompts;
};

CalculationResult Calculate(const std::string& file, const std::function<void()>& adjust,
                            int workers) {
    engine_test::ResetRecords();
    EXPECT_TRUE(app::DataLoad(std::string(KESTRUNE_EXAMPLES_DIR) + "/" + file, true));
    if (adjust) {
        adjust();
    }
    SetCalculationWorkers(workers);
    testing_support::MessageCapture capture;
    CalculateSuspension();
    SetCalculationWorkers(0);

    CalculationResult result;
    result.lastRack = Setup.NumRackPoints + 1;
    result.lastWheel = Setup.NumWheelPoints + 1;
    for (int r = 1; r <= result.lastRack; ++r) {
        for (int w = 1; w <= result.lastWheel; ++w) {
            result.states.push_back(Susp.Rack(r).Wheel(w));
        }
    }
    result.lengths = Susp.Lengths;
    result.dynamics = Susp.Dynamics;
    result.coeffs = Susp.Coeffs;
    result.calculated = Setup.Calculated;
    result.geometryValid = Setup.GeometryValid;
    result.prompts = capture.Prompts();
    return result;
}

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SamePoints(const TPointArray& a, const TPointArray& b) {
    for (int i = 1; i <= kNumPoints; ++i) {
        if (!SameBits(a(i).X, b(i).X) || !SameBits(a(i).Y, b(i).Y) || !SameBits(a(i).Z, b(i).Z)) {
            return false;
        }
    }
    return true;
}

bool SameValue(const ChannelValue& a, const ChannelValue& b) {
    return a.IsEmpty() == b.IsEmpty() && a.IsWhole() == b.IsWhole() &&
           SameBits(a.ToDouble(), b.ToDouble());
}

bool SameChannels(const TChannelValues& a, const TChannelValues& b) {
    for (int channel = 1; channel <= kNumChannels; ++channel) {
        if (channel != chLinkLoadCoefficient && !SameValue(a(channel), b(channel))) {
            return false;
        }
    }
    for (int link = 1; link <= 6; ++link) {
        for (int unit = 1; unit <= kLinkLoadCase; ++unit) {
            if (!SameValue(a.LinkLoads()(link)(unit), b.LinkLoads()(link)(unit))) {
                return false;
            }
        }
    }
    return true;
}

// Records of doubles alone, compared by their bytes.
template <typename Record>
bool SameBytes(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

void ExpectSameResult(const CalculationResult& serial, const CalculationResult& parallel) {
    EXPECT_EQ(parallel.prompts, serial.prompts);
    EXPECT_EQ(parallel.calculated, serial.calculated);
    EXPECT_EQ(parallel.geometryValid, serial.geometryValid);
    ASSERT_EQ(parallel.states.size(), serial.states.size());
    if (!serial.calculated) {
        // A failed calculation's states beyond the failure are not results; only what it
        // reports counts.
        return;
    }
    int differing = 0;
    for (std::size_t i = 0; i < serial.states.size() && differing < 5; ++i) {
        const TSuspState& a = serial.states[i];
        const TSuspState& b = parallel.states[i];
        const int r = static_cast<int>(i) / serial.lastWheel + 1;
        const int w = static_cast<int>(i) % serial.lastWheel + 1;
        const bool same =
            SamePoints(a.Points, b.Points) && SameChannels(a.ChannelValues, b.ChannelValues);
        EXPECT_TRUE(same) << "rack " << r << " wheel " << w;
        differing += same ? 0 : 1;
    }
    EXPECT_TRUE(SameBytes(parallel.lengths, serial.lengths));
    EXPECT_TRUE(SameBytes(parallel.dynamics, serial.dynamics));
    EXPECT_TRUE(SameBytes(parallel.coeffs, serial.coeffs));
}

// The largest sweep the store holds: 24 mm each way in 1 mm steps, wheel and rack alike.
void Largest() {
    Setup.Bump = 24.0;
    Setup.Droop = 24.0;
    Setup.WheelTravelStepSize = 1.0;
    Setup.RackTravel = 24.0;
    Setup.RackTravelStepSize = 1.0;
    InitGeo();
}

struct ParallelCase {
    const char* name;
    const char* file;
    std::function<void()> adjust;
    bool calculated;
    const char* reason;  // what follows the heading of the failure message
};

void PrintTo(const ParallelCase& c, std::ostream* os) { *os << c.name; }

class ParallelCalculationTest : public testing::TestWithParam<ParallelCase> {};

TEST_P(ParallelCalculationTest, LeavesWhatOneThreadLeaves) {
    const ParallelCase& c = GetParam();
    const CalculationResult serial = Calculate(c.file, c.adjust, 1);
    ASSERT_EQ(serial.calculated, c.calculated);
    if (!c.calculated) {
        ASSERT_EQ(serial.prompts.size(), 1u);
        EXPECT_EQ(serial.prompts[0], std::string(kCalculationFailed) + "\r\r" + c.reason);
    }
    for (int workers : {2, kMaxCalculationWorkers}) {
        SCOPED_TRACE("workers " + std::to_string(workers));
        ExpectSameResult(serial, Calculate(c.file, c.adjust, workers));
    }
}

const char* const kTrackrodLost =
    "Trackrod locus tracking error.\r"
    "This can be due to a geometry that cannot achieve the required travel.\r"
    "Try reduced travel or smaller step size. Check units.";

INSTANTIATE_TEST_SUITE_P(
    Examples, ParallelCalculationTest,
    testing::Values(
        ParallelCase{"FrontDoubleWishbone", "FrontDoubleWishbone.kgv", nullptr, true, ""},
        ParallelCase{"FrontPushrodRocker", "FrontPushrodRocker.kgv", nullptr, true, ""},
        ParallelCase{"RearDoubleWishboneDriveshaft", "RearDoubleWishboneDriveshaft.kgv", nullptr,
                     true, ""},
        ParallelCase{"MacphersonStrut", "MacphersonStrut.kgv", nullptr, true, ""},
        ParallelCase{"FrontPushrodRocker49x49", "FrontPushrodRocker.kgv", Largest, true, ""},
        ParallelCase{"MacphersonStrut49x49", "MacphersonStrut.kgv", Largest, true, ""},
        // Less droop than bump: wheel positions on both sides of the band of opposite
        // numbers, whose roll centres come from the band's last state.
        ParallelCase{"LessDroopThanBump", "FrontPushrodRocker.kgv",
                     [] {
                         Largest();
                         Setup.Droop = 10.0;
                         InitGeo();
                     },
                     true, ""},
        ParallelCase{"LessBumpThanDroopOnAnAxle", "FrontDoubleWishbone.kgv",
                     [] {
                         Largest();
                         Setup.Bump = 7.0;
                         Setup.ChassisMotion = cmAxle;
                         InitGeo();
                     },
                     true, ""},
        // The outer rack rows cannot be reached: the sweep stops in the middle of its
        // order, the rows after it solved by other workers all the same.
        ParallelCase{"RackTravelBeyondReach", "FrontDoubleWishbone.kgv",
                     [] {
                         Setup.RackTravel = 100.0;
                         InitGeo();
                     },
                     false, kTrackrodLost},
        // The property pass raises in its first row, after a step has named itself.
        ParallelCase{"RollStiffnessOverflows", "FrontPushrodRocker.kgv",
                     [] {
                         Vehicle.KSpring = 1e306;
                         Vehicle.KLink = 1e306;
                         Vehicle.KTyre = 1e306;
                     },
                     false, "There was an error in CalculateWheelRateTotal"}),
    [](const auto& info) { return std::string(info.param.name); });

// The sweep's workers empty their rows' channels as they start them; a sweep that stops
// part-way must still leave no channel of the calculation before it.
TEST(ParallelCalculationFailureTest, SweepThatStopsLeavesNoEarlierChannel) {
    for (int workers : {1, kMaxCalculationWorkers}) {
        SCOPED_TRACE("workers " + std::to_string(workers));
        engine_test::ResetRecords();
        ASSERT_TRUE(
            app::DataLoad(std::string(KESTRUNE_EXAMPLES_DIR) + "/FrontDoubleWishbone.kgv", true));
        Largest();
        CalculateSuspension();
        ASSERT_TRUE(engine::Setup.Calculated);

        engine::Setup.Calculated = false;
        engine::Setup.RackTravel = 100.0;
        engine::Setup.RackTravelStepSize = 5.0;
        InitGeo();
        SetCalculationWorkers(workers);
        testing_support::MessageCapture capture;
        CalculateSuspension();
        SetCalculationWorkers(0);
        ASSERT_EQ(capture.Prompts().size(), 1u);
        EXPECT_FALSE(engine::Setup.Calculated);

        int filled = 0;
        Susp.Rack.ForEachMadeState([&filled](TSuspState& state) {
            for (int channel = 1; channel <= kNumChannels; ++channel) {
                if (channel != chLinkLoadCoefficient && !state.ChannelValues(channel).IsEmpty()) {
                    ++filled;
                }
            }
            for (const TLinkLoadRow& link : state.ChannelValues.LinkLoads()) {
                for (const ChannelValue& load : link) {
                    filled += load.IsEmpty() ? 0 : 1;
                }
            }
        });
        EXPECT_EQ(filled, 0);
    }
}

}  // namespace
