// Whole sweeps of the position solver, checked against what must hold whatever the
// solver does: every link keeps the length it has in the entered geometry, the upright
// moves as one body, and the contact patch moves by the requested travel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SolverFixtures.h"

namespace {

using namespace engine;
using engine_test::Separation;

constexpr double kLinkTolerance = 1e-6;
constexpr double kTravelTolerance = 1e-6;

struct Pair {
    EPoint a;
    EPoint b;
};

// Distances fixed by the links to the chassis and by the upright itself.
const std::vector<Pair> kWishboneRigid = {
    {ptUWO, ptUWIF}, {ptUWO, ptUWIR}, {ptLWO, ptLWIF}, {ptLWO, ptLWIR}, {ptTRO, ptTRI},
    {ptUWO, ptLWO},  {ptUWO, ptTRO},  {ptLWO, ptTRO},  {ptWC, ptUWO},   {ptWC, ptLWO},
    {ptWC, ptTRO},   {ptWSA, ptUWO},  {ptWSA, ptLWO},  {ptWSA, ptWC},   {ptWC, ptWTCP},
};

class SweepTest : public testing::Test {
protected:
    // Keeps the entered geometry, measured before anything is derived from it.
    void Keep() { CopyPointArray(StaticPoints(), entered_); }

    double EnteredLength(const Pair& pair) const {
        return Separation(entered_(pair.a), entered_(pair.b));
    }

    void ExpectLengthsKept(const std::vector<Pair>& pairs, const TPointArray& block,
                           const std::string& where) {
        for (const Pair& pair : pairs) {
            const double entered = pair.a == ptWSA || pair.b == ptWSA
                                       ? Separation(StaticPoints()(pair.a), StaticPoints()(pair.b))
                                       : EnteredLength(pair);
            EXPECT_NEAR(Separation(block(pair.a), block(pair.b)), entered, kLinkTolerance)
                << where << " points " << pair.a << "-" << pair.b;
        }
    }

    // Every block of every state of the sized sweep.
    template <typename Check>
    void ForEachBlock(Check&& check) {
        const TSetup& s = engine::Setup;
        const double delta = TravelDelta(s.WheelTravelStepSize);
        for (int r = 2; r <= s.NumRackPoints + 1; ++r) {
            for (int w = 2; w <= s.NumWheelPoints + 1; ++w) {
                const auto [points, plus, minus] = engine_test::SweptBlocks(r, w);
                const double t = (s.StaticWheelIdx - w) * s.WheelTravelStepSize;
                const std::string where =
                    "rack " + std::to_string(r) + " wheel " + std::to_string(w);
                check(r, *points, t, where);
                check(r, *plus, t + delta, where + " plus");
                check(r, *minus, t - delta, where + " minus");
            }
        }
    }

    TPointArray entered_;
};

TEST_F(SweepTest, DoubleWishboneKeepsItsLinksAndReachesEveryTravel) {
    engine_test::LoadDoubleWishbone();
    Keep();
    std::string message;
    ASSERT_TRUE(engine_test::PrepareStatic(message)) << message;
    engine_test::SizeSweep(10, 10, 5.0, 2, 5.0);
    ASSERT_TRUE(engine_test::SolveSweep(message)) << message;

    ForEachBlock([&](int r, const TPointArray& block, double t, const std::string& where) {
        ExpectLengthsKept(kWishboneRigid, block, where);
        const TPointArray& reference = Susp.Rack(r).Wheel(1).Points;
        EXPECT_NEAR(block(ptWTCP).Z - reference(ptWTCP).Z, t, kTravelTolerance) << where;
        // Steering lives in the row: the track rod's inner end stays where the rack put it.
        const double rackTravel = (engine::Setup.StaticRackIdx - r) * 5.0;
        EXPECT_EQ(block(ptTRI).Y, entered_(ptTRI).Y - rackTravel) << where;
    });
}

TEST_F(SweepTest, PushrodRockerKeepsPushrodAndRockerLevers) {
    engine_test::LoadPushrodRocker();
    Keep();
    std::string message;
    ASSERT_TRUE(engine_test::PrepareStatic(message)) << message;
    engine_test::SizeSweep(8, 8, 5.0, 1, 10.0);
    ASSERT_TRUE(engine_test::SolveSweep(message)) << message;

    std::vector<Pair> pairs = kWishboneRigid;
    pairs.insert(pairs.end(), {{ptPRO, ptPRI},
                               {ptPRO, ptUWO},
                               {ptPRO, ptLWO},
                               {ptPRO, ptTRO},
                               {ptPRI, ptR1P1},
                               {ptPRI, ptR1P2},
                               {ptR1O, ptR1P1},
                               {ptR1O, ptR1P2},
                               {ptR1O, ptPRI}});
    ForEachBlock([&](int, const TPointArray& block, double, const std::string& where) {
        ExpectLengthsKept(pairs, block, where);
    });
}

}  // namespace
