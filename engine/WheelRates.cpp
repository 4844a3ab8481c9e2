/*
 * Derives wheel rates from velocity ratios and stiffnesses, then compares them with the static
 * state of the same rack row. CalculateWheelRates has to run before CalculateWheelRateTotal, which
 * adds up its results, and both must be done for the state and its row's static state before the
 * changes are taken. Each function puts an error text in message on entry and returns true at its
 * end, so after a true result the text has no meaning.
 */
#include "WheelRates.h"

#include <cstdint>

#include "CheckedMath.h"

namespace engine {

namespace {

// The limit itself is excluded: a ratio of 100 gives rate 0.
constexpr double kRatioLimit = 100.0;
constexpr std::int32_t kZero = 0;

// A spring or centre-spring ratio that gives a rate.
bool RatioQualifies(double ratio) { return ratio > 0.0 && ratio < kRatioLimit; }

// (1 / r^2 - 1 / r0^2) / (1 / r0^2): the change of rate for a fixed stiffness. Empty when
// the state's ratio is 0, where the rate change has no meaning.
void InverseSquareChange(ChannelValue& change, double ratio, double staticRatio) {
    // Returning early leaves the channel as it was. The negated test also catches a ratio that is
    // not a number.
    if (!(staticRatio > 0.0)) {
        return;
    }
    if (halvo::ExactlyEqual(ratio, 0.0)) {
        return;
    }
    // The stiffness cancels out, so ratios are enough: from a static ratio of 1 to 2 the result is
    // (0.25 - 1) / 1 = -0.75, a loss of three quarters.
    const double inverse = halvo::Div(1.0, ratio * ratio);
    const double staticInverse = halvo::Div(1.0, staticRatio * staticRatio);
    change = halvo::Div(inverse - staticInverse, staticInverse);
}

// The result is a fraction, not a percentage: 30 against 25 gives 0.2. A static value of 0 or less
// writes nothing.
void RelativeChange(ChannelValue& change, double value, double staticValue) {
    if (staticValue > 0.0) {
        change = halvo::Div(value - staticValue, staticValue);
    }
}

}  // namespace

bool CalculateWheelRates(TSuspState& state, std::string& message) {
    message = "There was an error in CalculateWheelRates";
    TChannelValues& ch = state.ChannelValues;

    const double spring = ch(chSpringVelocityRatio).ToDouble();
    if (RatioQualifies(spring)) {
        // The ratio counts twice, once for force and once for travel: a stiffness of 100 at ratio
        // 2 gives 25 at the wheel.
        ch(chWRateSpring) = halvo::Div(Vehicle.KSpring, spring * spring);
    } else {
        ch(chWRateSpring) = kZero;
    }

    const double centre = ch(chCentreSpringVelRatio).ToDouble();
    if (RatioQualifies(centre)) {
        const double rate = halvo::Div(Vehicle.KThirdSpring, centre * centre);
        // With the axle the centre spring serves both wheels.
        if (Setup.ChassisMotion == cmSingleWheel) {
            ch(chWRateCentreSpring) = rate;
        } else if (Setup.ChassisMotion == cmAxle) {
            ch(chWRateCentreSpring) = rate / 2.0;
        }
    } else {
        ch(chWRateCentreSpring) = kZero;
    }

    const double bar = ch(chARBVelocityRatio).ToDouble();
    // Unlike the springs, the bar has no upper limit on its ratio.
    if (bar > 0.0) {
        ch(chWRateARB) = halvo::Div(Vehicle.KARB, bar * bar);
    } else {
        ch(chWRateARB) = kZero;
    }
    return true;
}

bool CalculateWheelRateTotal(TSuspState& state, std::string& message) {
    message = "There was an error in CalculateWheelRateTotal";
    TChannelValues& ch = state.ChannelValues;

    const bool springOk =
        RatioQualifies(ch(chSpringVelocityRatio).ToDouble()) && Vehicle.KSpring > 0.0;
    const bool centreOk =
        RatioQualifies(ch(chCentreSpringVelRatio).ToDouble()) && Vehicle.KThirdSpring > 0.0;
    // A bar alone does not qualify: without a working spring or centre spring the total is 0. The
    // tests also keep zero stiffnesses out of the divisions below.
    if (Vehicle.KLink > 0.0 && Vehicle.KTyre > 0.0 && (springOk || centreOk)) {
        // Springs in parallel, then in series with the links and the tyre.
        const double springs = ch(chWRateSpring).ToDouble() + ch(chWRateCentreSpring).ToDouble() +
                               ch(chWRateARB).ToDouble();
        // Compliances add in series: springs of 30 with links and tyre of 60 each give 1/30 + 1/60
        // + 1/60 = 1/15, a total of 15.
        const double compliance = halvo::Div(1.0, springs) + halvo::Div(1.0, Vehicle.KLink) +
                                  halvo::Div(1.0, Vehicle.KTyre);
        ch(chWRateTotal) = halvo::Div(1.0, compliance);
    } else {
        ch(chWRateTotal) = kZero;
    }

    const double total = ch(chWRateTotal).ToDouble();
    if (total > 0.0) {
        const double track = 2.0 * ch(chHalfTrack).ToDouble();
        // Two wheels at half the track each give 2 x total x (track / 2)^2, which is half of total
        // x track^2. Without a total the channel is not written.
        ch(chRollStiffness) = halvo::Checked(0.5 * total * (track * track));
    }
    return true;
}

bool CalculateSteerAngleBump(TSuspState& state, const TSuspState& rowStatic, std::string& message) {
    message = "There was an error in CalculateSteerAngleBump";
    TChannelValues& ch = state.ChannelValues;
    ch(chSteerAngleBump) =
        ch(chSteerAngle).ToDouble() - rowStatic.ChannelValues(chSteerAngle).ToDouble();
    return true;
}

bool CalculateWheelRateChanges(TSuspState& state, const TSuspState& rowStatic,
                               std::string& message) {
    message = "There was an error in CalculateWheelRateChanges";
    TChannelValues& ch = state.ChannelValues;
    const TChannelValues& s = rowStatic.ChannelValues;
    // The total also contains links and tyre, so its change cannot come from a ratio and is taken
    // from the finished rates.
    RelativeChange(ch(chWRateChangeTotal), ch(chWRateTotal).ToDouble(), s(chWRateTotal).ToDouble());
    InverseSquareChange(ch(chWRateChangeSpring), ch(chSpringVelocityRatio).ToDouble(),
                        s(chSpringVelocityRatio).ToDouble());
    InverseSquareChange(ch(chWRateChangeCentreSpring), ch(chCentreSpringVelRatio).ToDouble(),
                        s(chCentreSpringVelRatio).ToDouble());
    InverseSquareChange(ch(chWRateChangeARB), ch(chARBVelocityRatio).ToDouble(),
                        s(chARBVelocityRatio).ToDouble());
    // Includes the effect of a changed track as well as that of the rate.
    RelativeChange(ch(chRollStiffnessChange), ch(chRollStiffness).ToDouble(),
                   s(chRollStiffness).ToDouble());
    return true;
}

}  // namespace engine
