// The whole calculation of a corner: the sweep order, end-to-end runs of each layout
// family, the failure report and its message precedence, and the ride-height move.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "MessageCapture.h"
#include "SCalcs.h"
#include "CalcFixtures.h"

namespace {

using namespace engine;

bool Finite(const TPointArray& points) {
    for (const TPoint& p : points) {
        if (!std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(p.Z)) {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// End to end: every layout family calculates and fills the channels it defines.

// Channels every layout writes in every solved state.
const std::vector<int> kCommonChannels = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14,
                                          15, 16, 17, 18, 23, 24, 25, 27, 28, 29, 30, 31, 34,
                                          35, 36, 37, 38, 39, 41, 43, 45, 47, 48, 49, 50, 51};
// Written where a spring gives a rate.
const std::vector<int> kSprungChannels = {32, 33, 42, 46};
const std::vector<int> kBarChannels = {13, 40};
const std::vector<int> kDriveshaftChannels = {19, 20, 21, 22};

struct LayoutCase {
    const char* name;
    std::function<void()> load;
    std::vector<std::vector<int>> extraChannels;
    bool linkLoads;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class LayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, CalculatesAndFillsEveryChannelOfTheLayout) {
    const LayoutCase& c = GetParam();
    engine_test::LoadCorner(c.load);
    CalculateSuspension();
    ASSERT_TRUE(engine::Setup.Calculated);

    std::vector<int> expected = kCommonChannels;
    for (const std::vector<int>& extra : c.extraChannels) {
        expected.insert(expected.end(), extra.begin(), extra.end());
    }
    const TSetup& s = engine::Setup;
    for (int r = 2; r <= s.NumRackPoints + 1; ++r) {
        for (int w = 2; w <= s.NumWheelPoints + 1; ++w) {
            const TSuspState& state = Susp.Rack(r).Wheel(w);
            const std::string where = "rack " + std::to_string(r) + " wheel " + std::to_string(w);
            for (int channel : expected) {
                EXPECT_FALSE(state.ChannelValues(channel).IsEmpty()) << where << " channel " << channel;
            }
            for (int channel = 1; channel <= kNumChannels; ++channel) {
                if (channel != chLinkLoadCoefficient) {
                    EXPECT_TRUE(std::isfinite(state.ChannelValues(channel).ToDouble()));
                }
            }
            for (const TLinkLoadRow& link : state.ChannelValues.LinkLoads()) {
                for (const ChannelValue& load : link) {
                    EXPECT_EQ(load.IsEmpty(), !c.linkLoads) << where;
                    EXPECT_TRUE(std::isfinite(load.ToDouble()));
                }
            }
            EXPECT_TRUE(Finite(state.Points) && Finite(state.PointsPlus) &&
                        Finite(state.PointsMinus))
                << where;
        }
    }
    for (const TQuadraticCoeffs& q : Susp.Coeffs) {
        EXPECT_TRUE(std::isfinite(q.a) && std::isfinite(q.b) && std::isfinite(q.c));
    }
    EXPECT_EQ(s.DynamicsValid, s.SpringMechanism != smNone);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutTest,
    testing::Values(
        LayoutCase{"DoubleWishboneNoSpring", engine_test::LoadDoubleWishbone, {}, false},
        LayoutCase{"PushrodRocker", engine_test::LoadPushrodRocker, {kSprungChannels}, true},
        LayoutCase{"PushrodRockerAxle",
                   [] {
                       engine_test::LoadPushrodRocker();
                       engine::Setup.ChassisMotion = cmAxle;
                   },
                   {kSprungChannels},
                   true},
        LayoutCase{"PushrodRockerTBar", [] { engine_test::LoadTBar(cmSingleWheel); },
                   {kSprungChannels, kBarChannels},
                   true},
        LayoutCase{"OutboardSpring", engine_test::LoadOutboardSpring, {kSprungChannels}, true},
        LayoutCase{"OutboardSpringBarDriveshaft",
                   [] {
                       engine_test::LoadOutboardSpring();
                       engine_test::AddDropLinkBar();
                       engine_test::AddDriveshaft();
                   },
                   {kSprungChannels, kBarChannels, kDriveshaftChannels},
                   true},
        LayoutCase{"DoubleWishboneDriveshaft",
                   [] {
                       engine_test::LoadDoubleWishbone();
                       engine_test::AddDriveshaft();
                   },
                   {kDriveshaftChannels},
                   false},
        LayoutCase{"Strut", engine_test::LoadStrut, {kSprungChannels}, true},
        LayoutCase{"StrutDriveshaft",
                   [] {
                       engine_test::LoadStrut();
                       engine_test::AddDriveshaft();
                   },
                   {kSprungChannels, kDriveshaftChannels},
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
