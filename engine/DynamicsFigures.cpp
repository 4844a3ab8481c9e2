/*
 * Turns the vehicle's acceleration and braking into a load change on one wheel, then divides that
 * load by the stiffnesses to get deflections. The spring rate and the anti-squat and anti-dive
 * values come from the static wheel state of the row passed in. Results gather in a local record
 * that is stored last, so a raise midway leaves the earlier figures in place.
 */
#include "DynamicsFigures.h"

#include "CheckedMath.h"

namespace engine {

namespace {

constexpr double kGravity = 9.81;
constexpr double kPerWheel = 0.5;
constexpr double kSmallest = 1.0;

}  // namespace

void CalculateDynamics(const TRackRow& row) {
    const TChannelValues& ch = row.Wheel(Setup.StaticWheelIdx).ChannelValues;
    TDynamics& d = Susp.Dynamics;
    // An empty channel reads as 0 and so ends in the invalid branch below.
    const double kw = ch(chWRateSpring).ToDouble();
    if (kw <= 0.0 || Vehicle.Wheelbase < kSmallest || Vehicle.KTyre < kSmallest ||
        Vehicle.KLink < kSmallest || Vehicle.KSpring < kSmallest ||
        Setup.SpringMechanism == smNone) {
        Setup.DynamicsValid = false;
        d = TDynamics{};
        return;
    }

    // Height of the centre of gravity above the patch, per unit of wheelbase.
    const double h = halvo::Div(Vehicle.CGZ - row.Wheel(1).Points(ptWTCP).Z, Vehicle.Wheelbase);
    TDynamics result;
    // With a mass of 1000, GAccel 1 and h 0.2 this gives 1000 * 0.5 * 1 * 0.2 * 9.81 = 981 N.
    result.WheelLoad.Accel =
        halvo::Checked(Vehicle.Mass * kPerWheel * Vehicle.GAccel * h * kGravity);
    result.WheelLoad.Brake =
        halvo::Checked(Vehicle.Mass * kPerWheel * Vehicle.GBrake * h * kGravity);

    const double loads[2] = {result.WheelLoad.Accel, result.WheelLoad.Brake};
    double TDynamicsPair::*columns[2] = {&TDynamicsPair::Accel, &TDynamicsPair::Brake};
    for (int i = 0; i < 2; ++i) {
        const double w = loads[i];
        double TDynamicsPair::*column = columns[i];
        result.TyreDefl.*column = halvo::Div(w, Vehicle.KTyre);
        result.RigidLinkDefl.*column = halvo::Div(w, Vehicle.KLink);
        result.SuspDefl.*column = halvo::Div(w, kw);
    }

    // A front corner under acceleration has no drive to correct for.
    if (IsFrontSuspension()) {
        result.CorrectedSuspDefl.Accel = halvo::Div(result.WheelLoad.Accel, kw);
    } else {
        // The channel acts as a fraction: 0.3 leaves 70 % of the load on the spring, 1 leaves
        // none.
        result.CorrectedSuspDefl.Accel =
            halvo::Div((1.0 - ch(chAntiSquatPC).ToDouble()) * result.WheelLoad.Accel, kw);
    }
    result.CorrectedSuspDefl.Brake =
        halvo::Div((1.0 - ch(chAntiDivePC).ToDouble()) * result.WheelLoad.Brake, kw);

    for (double TDynamicsPair::*column : columns) {
        result.TotalDefl.*column =
            halvo::Checked(result.RigidLinkDefl.*column + result.TyreDefl.*column +
                           result.CorrectedSuspDefl.*column);
    }

    Setup.DynamicsValid = true;
    d = result;
}

}  // namespace engine
