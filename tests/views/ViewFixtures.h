// A solved sweep filled in by hand: every channel of every state follows a simple rule of
// its wheel and rack travel, so a test can say which state a table cell came from.
#pragma once

#include <cstdint>

#include "EngineTestSupport.h"
#include "MChannels.h"
#include "SGlobals.h"

namespace views_test {

// 5 wheel states (index 4 static) by 3 rack rows (index 3 static), 5 mm steps.
inline constexpr std::int16_t kWheelPoints = 5;
inline constexpr std::int16_t kStaticWheel = 4;
inline constexpr std::int16_t kRackPoints = 3;
inline constexpr std::int16_t kStaticRack = 3;
inline constexpr double kStep = 5.0;

inline double WheelTravel(int w) { return (kStaticWheel - w) * kStep; }
inline double RackTravel(int r) { return (r - kStaticRack) * kStep; }

// Spring length falls in bump and moves with the rack, so rack rows other than the
// static one are read between and beyond their own samples.
inline double SpringLength(int r, int w) {
    return 200.0 - 0.8 * WheelTravel(w) + 0.5 * RackTravel(r);
}
inline double SteerAngle(int r, int w) { return 0.2 * RackTravel(r) + 0.01 * WheelTravel(w); }
inline double WheelCentreZ(int w) { return 300.0 + WheelTravel(w); }

// Every other channel: its number plus small parts of both travels.
inline double ChannelRule(int channel, int r, int w) {
    switch (channel) {
        case engine::chWheelTravel:
            return WheelTravel(w);
        case engine::chRackTravel:
            return RackTravel(r);
        case engine::chSpringLength:
            return SpringLength(r, w);
        case engine::chSteerAngle:
            return SteerAngle(r, w);
        default:
            return channel + 0.01 * WheelTravel(w) + 0.001 * RackTravel(r);
    }
}

inline double LinkLoadRule(int link, int component, int w) {
    return link + component / 10.0 + 0.001 * WheelTravel(w);
}

// Default records and units, a front pushrod corner, and the whole store solved.
inline void LoadSolvedSweep(const engine_test::UnitLabels& labels = {}) {
    using namespace engine;
    engine_test::ResetRecords(labels);
    Settings.Info.Version = "5.4.5";
    StaticPoints()(ptWTCP).X = 0.0;
    Susp.Lengths = TLinkLengths{};
    Susp.Dynamics = TDynamics{};
    Susp.Coeffs = TDamperCoeffs{};
    Setup.SpringMechanism = smPushrodToUpright;
    Setup.NumWheelPoints = kWheelPoints;
    Setup.StaticWheelIdx = kStaticWheel;
    Setup.NumRackPoints = kRackPoints;
    Setup.StaticRackIdx = kStaticRack;
    Setup.WheelTravelStepSize = kStep;
    Setup.RackTravelStepSize = kStep;
    for (int r = 1; r <= kRackPoints + 1; ++r) {
        for (int w = 1; w <= kWheelPoints + 1; ++w) {
            TSuspState& state = Susp.Rack(r).Wheel(w);
            state.ChannelValues.Clear();
            for (int ch = 1; ch <= kNumChannels; ++ch) {
                if (ch != chLinkLoadCoefficient) {
                    state.ChannelValues(ch) = ChannelRule(ch, r, w);
                }
            }
            for (int link = 1; link <= 6; ++link) {
                for (int k = 1; k <= 4; ++k) {
                    state.ChannelValues.LinkLoads()(link)(k) = LinkLoadRule(link, k, w);
                }
            }
            if (r > 1 || w > 1) {
                state.Points(ptWC).Z = WheelCentreZ(w);
            }
        }
    }
    Setup.DataValid = true;
    Setup.GeometryValid = true;
    Setup.Calculated = true;
    Setup.DynamicsValid = true;
    Settings.ViewState.ViewWheelIdx = kStaticWheel;
    Settings.ViewState.ViewRackIdx = kStaticRack;
}

// Puts the contact patch behind the centre of gravity.
inline void MakeRearCorner() { engine::StaticPoints()(engine::ptWTCP).X = 3000.0; }

}  // namespace views_test
