#include "SInitGeo.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "CheckedInt16.h"
#include "CheckedMath.h"
#include "Error.h"
#include "MChannels.h"
#include "Messages.h"
#include "NumberText.h"
#include "PointSet.h"
#include "SGlobals.h"

namespace engine {

namespace {

constexpr double kRoundUpMargin = 0.99;

// A range that needs more enlargements than this (over a kilometre of travel) cannot be
// sized; a step too large to grow by the enlargement would otherwise never get there.
constexpr int kMaxStepEnlargements = 1000000;

void CountEnlargement(int& enlargements) {
    if (++enlargements > kMaxStepEnlargements) {
        halvo::Raise(halvo::kErrOverflow, "SInitGeo.SetTravelPoints");
    }
}

// Steps needed to cover a range: a part of a step beyond its first hundredth counts. Kept
// as a double while the step is sized, so that a count beyond 16 bits is enlarged away
// like any other count too large for the store.
double StepCount(double range, double step) {
    return Int(halvo::Div(range, step, "SInitGeo.SetTravelPoints") + kRoundUpMargin);
}

// The step is held in mm whatever the display unit; in any unit but mm it still grows by
// only 0.05 mm per round.
double StepEnlargement() { return FundUnits(utLength).Units == "mm" ? 0.5 : 0.05; }

}  // namespace

void InitialiseData() {
    Setup.SpringMechanism = smNone;
    Setup.ARBMechanism = arbNone;
    Setup.DriveShaftExists = false;
    Setup.ThirdSpringMechanism = tsmCornerSpring;
    Setup.DynamicsValid = false;
    Setup.DataValid = false;
    Setup.Calculated = false;
    Setup.GeometryValid = false;

    Settings.ViewState.ViewVariable = vvWheelTravel;

    // Stiffnesses given in lb/in, held in N/mm.
    Vehicle.CGX = 1750.0;
    Vehicle.CGZ = 300.0;
    Vehicle.Wheelbase = 2920.0;
    Vehicle.Mass = 600.0;
    Vehicle.GAccel = 1.0;
    Vehicle.GBrake = 2.0;
    Vehicle.FrontBrakeBalanceSplitPC = 40.0;
    Vehicle.KTyre = 1000.0 / 5.708223;
    Vehicle.KLink = 10000.0 / 5.708223;
    Vehicle.KSpring = 1500.0 / 5.708223;
    Vehicle.Description.clear();
    Vehicle.XForce = 0.0;
    Vehicle.YForce = 0.0;
    Vehicle.ZForce = 0.0;

    // The store keeps its memory; every state starts over.
    Susp.Rack.ForEachMadeState([](TSuspState& state) {
        state.Points.Fill(TPoint{});
        state.ChannelValues.Clear();
    });

    PointNames().Fill(TPointName{});
    SetupPointsShortNames(PointNames());
}

void InitialiseDataAfterFailedOpen() {
    InitialiseData();
    const TSetup fresh;
    Setup.Bump = fresh.Bump;
    Setup.Droop = fresh.Droop;
    Setup.WheelTravelStepSize = fresh.WheelTravelStepSize;
    Setup.RackTravel = fresh.RackTravel;
    Setup.RackTravelStepSize = fresh.RackTravelStepSize;
    Setup.ChassisMotion = fresh.ChassisMotion;
    Setup.CentreSpringSystem = fresh.CentreSpringSystem;
    const TVehicle freshVehicle;
    Vehicle.KThirdSpring = freshVehicle.KThirdSpring;
    Vehicle.KARB = freshVehicle.KARB;
}

void SetTravelPoints() {
    // Ranges and steps are taken as magnitudes so that a negative one cannot size the
    // sweep outside the store or leave it with negative counts.
    Setup.WheelTravelStepSize = std::abs(Setup.WheelTravelStepSize);
    Setup.RackTravelStepSize = std::abs(Setup.RackTravelStepSize);
    const double bump = std::abs(Setup.Bump);
    const double droop = std::abs(Setup.Droop);
    const double rackTravel = std::abs(Setup.RackTravel);

    bool wheelStepReset = false;
    bool rackStepReset = false;

    // Wheel sweep: the reference state and at most 49 states per row.
    std::int16_t bumpSteps = 0;
    int enlargements = 0;
    for (;;) {
        const double bumpCount = StepCount(bump, Setup.WheelTravelStepSize);
        const double droopCount = StepCount(droop, Setup.WheelTravelStepSize);
        if (bumpCount + droopCount + 2.0 <= kStoreSize) {
            bumpSteps = ToInt16(bumpCount);
            Setup.NumWheelPoints = Add16(Add16(bumpSteps, ToInt16(droopCount)), 1);
            break;
        }
        wheelStepReset = true;
        CountEnlargement(enlargements);
        Setup.WheelTravelStepSize += StepEnlargement();
    }
    Setup.StaticWheelIdx = Add16(bumpSteps, 2);

    // Rack sweep: symmetric about the centre.
    std::int16_t rackSteps = 0;
    enlargements = 0;
    for (;;) {
        const double rackCount = StepCount(rackTravel, Setup.RackTravelStepSize);
        if (2.0 * rackCount + 2.0 <= kStoreSize) {
            rackSteps = ToInt16(rackCount);
            Setup.NumRackPoints = Add16(Mul16(2, rackSteps), 1);
            break;
        }
        rackStepReset = true;
        CountEnlargement(enlargements);
        Setup.RackTravelStepSize += StepEnlargement();
    }
    Setup.StaticRackIdx = Add16(rackSteps, 2);

    std::string message;
    if (wheelStepReset) {
        message = "Max number of wheel travel points exceeded so step size reset to " +
                  halvo::CStr(Setup.WheelTravelStepSize);
    }
    if (rackStepReset) {
        if (!message.empty()) {
            message += "\r";
        }
        message += "Max number of rack travel points exceeded so step size reset to " +
                   halvo::CStr(Setup.RackTravelStepSize);
    }
    if (!message.empty()) {
        halvo::ShowMessageBox(message, halvo::kMsgInformation, "");
    }
}

void InitGeo() {
    SetTravelPoints();
    SetAxleChannelNames();

    TPointArray& points = StaticPoints();
    SetupPoints(PointNames(), Setup.SpringMechanism);

    // The T-bar's second drop link mirrors the first in the vehicle's centre plane.
    const TPoint& dropLinkOnTBar = points(ptTBDLO);
    points(ptTBDLO2).X = dropLinkOnTBar.X;
    points(ptTBDLO2).Y = -dropLinkOnTBar.Y;
    points(ptTBDLO2).Z = dropLinkOnTBar.Z;

    // Corner springs only: the centre spring's T-bar point sits on the centre plane.
    if (Setup.ThirdSpringMechanism == tsmCornerSpring) {
        points(ptTSI).X = dropLinkOnTBar.X;
        points(ptTSI).Y = 0.0;
        points(ptTSI).Z = dropLinkOnTBar.Z;
    }

    // Centre spring only: the rocker output is the T-bar drop link pickup.
    if (Setup.ThirdSpringMechanism == tsmCentreSpring) {
        CopyPoint(points(ptTBDLI), points(ptR1O));
    }
}

}  // namespace engine
