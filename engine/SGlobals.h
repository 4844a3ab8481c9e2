// The program-wide records of one suspension corner: settings, set-up, vehicle data and
// the results with the store of solved states, and the enumerations that give their
// values a meaning. Internal units: mm, N, kg, N/mm, N.mm/deg, degrees, fractions for
// percentages. X is longitudinal (positive rearward), Y lateral (positive to the left),
// Z vertical (positive up).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "ChannelValue.h"
#include "CustomChannelSet.h"
#include "FiniteDouble.h"
#include "IndexedArray.h"
#include "LazyIndexedArray.h"
#include "RowSlots.h"

namespace engine {

// The enumerations are plain enums so that their members serve directly as indices and
// as the whole numbers that the records, files and settings hold.

enum EPoint : std::int32_t {
    ptWSA = 1,
    ptWTCP = 2,
    ptWC = 3,
    ptUWO = 4,
    ptUWO_MACPH = 5,
    ptUWIR = 6,
    ptUWIF = 7,
    ptLWO = 8,
    ptLWIR = 9,
    ptLWIF = 10,
    ptTRO = 11,
    ptTRI = 12,
    ptDSO = 13,
    ptDSI = 14,
    ptPRO = 15,
    ptPRI = 16,
    ptR1P1 = 17,
    ptR1P2 = 18,
    ptR1O = 19,
    ptSAI = 20,
    ptUWCR = 21,
    ptSNextA = 22,
    ptTNextA = 23,
    ptR2I = 24,
    ptR2P1 = 25,
    ptR2P2 = 26,
    ptR2O = 27,
    ptLWCR = 28,
    ptST = 29,
    ptPROCR = 30,
    ptPRICR = 31,
    ptSAOCR = 32,
    ptLWTCP = 33,
    ptuWTCP = 34,
    ptLongFocus = 35,
    ptLatFocus = 36,
    ptARDL = 37,
    ptARI = 38,
    ptARP1 = 39,
    ptARP2 = 40,
    ptRHM = 41,
    ptTSO = 42,
    ptTSI = 43,
    ptTBDLI = 44,
    ptTBDLO = 45,
    ptTBDLO2 = 46,
    ptTBP1 = 47,
    ptTBP2 = 48,
    ptLCSI = 49,
};

inline constexpr int kNumPoints = 49;

enum ESpringMechanism : std::int32_t {
    smNone = 0,
    smOutboardToUpright = 1,
    smOutboardToLowerWishbone = 2,
    smInboardDirect = 3,
    smInboardViaRocker = 4,
    smPullrodToUpright = 5,
    smPushrodToUpright = 6,
    smPullrodToUpperWishbone = 7,
    smPushrodToLowerWishbone = 8,
    smTwoRockersToUpright = 9,
    smTwoRockersToLowerWishbone = 10,
    smMacphersonStrut = 11,
};

// The spring is worked through a rocker (4 to 10).
constexpr bool HasRocker(std::int32_t spring) {
    return spring >= smInboardViaRocker && spring <= smTwoRockersToLowerWishbone;
}
// The spring sits on the output of the one rocker (4 to 8).
constexpr bool HasSingleRocker(std::int32_t spring) {
    return spring >= smInboardViaRocker && spring <= smPushrodToLowerWishbone;
}
// A second rocker, driven from the first, carries the spring (9 and 10).
constexpr bool HasTwoRockers(std::int32_t spring) {
    return spring == smTwoRockersToUpright || spring == smTwoRockersToLowerWishbone;
}
// A pullrod or pushrod drives the one rocker (5 to 8).
constexpr bool IsRodDriven(std::int32_t spring) {
    return spring >= smPullrodToUpright && spring <= smPushrodToLowerWishbone;
}
// No rocker: the spring unit itself runs from its outer pickup to the chassis (1, 2, 3, 11).
constexpr bool IsDirectActing(std::int32_t spring) {
    return spring == smOutboardToUpright || spring == smOutboardToLowerWishbone ||
           spring == smInboardDirect || spring == smMacphersonStrut;
}
// The layouts whose upright the link loads balance (1, 2 and 5 to 11).
constexpr bool HasLinkLoads(std::int32_t spring) {
    return spring == smOutboardToUpright || spring == smOutboardToLowerWishbone ||
           (spring >= smPullrodToUpright && spring <= smMacphersonStrut);
}

enum EThirdSpringMechanism : std::int32_t {
    tsmCornerSpring = 0,
    tsmCornerAndCentreSpring = 1,
    tsmCentreSpring = 2,
};

// A centre spring is present, alone or beside the corner springs.
constexpr bool HasCentreSpring(std::int32_t thirdSpring) {
    return thirdSpring == tsmCornerAndCentreSpring || thirdSpring == tsmCentreSpring;
}

enum ECentreSpringSystem : std::int32_t {
    cssLongitudinalViaTBar = 0,
    cssLateralViaRocker = 1,
};

enum EARBMechanism : std::int32_t {
    arbNone = 0,
    arbDropLinkToLowerWishbone = 1,
    arbDropLinkToRocker = 2,
    arbTBarToRocker = 3,
    arbDropLinkToUpright = 4,
};

// The bar is driven through a drop link (not a T-bar).
constexpr bool HasARBDropLink(std::int32_t arb) {
    return arb == arbDropLinkToLowerWishbone || arb == arbDropLinkToRocker ||
           arb == arbDropLinkToUpright;
}

enum EChassisMotion : std::int32_t {
    cmSingleWheel = 0,
    cmAxle = 1,
};

// 13 is no view; 16 serves export and titles only.
enum EViewType : std::int32_t {
    vtNone = 0,
    vtAntiDiveSquatRoll = 1,
    vtLateralGeometry = 2,
    vtPlanLongitudinalGeometry = 3,
    vtSpringDetails = 4,
    vtAntiRollBarDetails = 5,
    vtWishboneDriveshaftAngles = 6,
    vtCustomTable = 7,
    vtBumpDroopCoordinates = 8,
    vtLinkLoads = 9,
    vtLinkLengths = 10,
    vtDynamicsReport = 11,
    vtQuadraticCoefficients = 12,
    vtPlot = 14,
    vt3dView = 15,
    vtAllChannels = 16,
};

// The views whose table lists channels against travel (1 to 7).
constexpr bool IsChannelTableView(std::int32_t view) {
    return view >= vtAntiDiveSquatRoll && view <= vtCustomTable;
}

enum EViewVariable : std::int32_t {
    vvRackTravel = 1,
    vvWheelTravel = 2,
};

enum EExportType : std::int32_t {
    etAllChannels = 1,
    etCurrentView = 2,
    etSelectedViews = 3,
    etSUSPVAR1_1 = 5,
    etSUSPVAR2_2 = 6,
};

// Row 1 of the unit table has no type.
enum EUnitType : std::int32_t {
    utNumber = 0,
    utNumber2dp = 2,
    utRatio = 3,
    utAngle = 4,
    utLength = 5,
    utForce = 6,
    utMass = 7,
    utPercent = 8,
    utRate = 9,
    utRollStiffness = 10,
};

enum EChannel : std::int32_t {
    chAckermanPC = 1,
    chAntiDiveAngle = 2,
    chAntiDiveSwingAxleLength = 3,
    chAntiDivePC = 4,
    chAntiRollPC = 5,
    chAntiSquatSwingAxleLength = 6,
    chAntiSquatAngle = 7,
    chAntiSquatPC = 8,
    chAntiRollSwingAxleAngle = 9,
    chAntiRollSwingAxleLength = 10,
    chARBRotation = 11,
    chARBVelocityRatio = 12,
    chARBRatio = 13,
    chCamberAngle = 14,
    chCasterAngle = 15,
    chCasterOffset = 16,
    chCentreSpringVelRatio = 17,
    chCentreSpringLength = 18,
    chDriveshaftAngleXY = 19,
    chDriveshaftAngleYZ = 20,
    chDriveshaftTotalAngle = 21,
    chDriveshaftLength = 22,
    chHalfTrack = 23,
    chKingpinInclination = 24,
    chKingpinOffset = 25,
    chLinkLoadCoefficient = 26,
    chPushrodVelocityRatio = 27,
    chRackTravel = 28,
    chRollCentreToOrigin = 29,
    chRollCentreToGround = 30,
    chRollCentreYPosition = 31,
    chRollStiffness = 32,
    chRollStiffnessChange = 33,
    chSpringVelocityRatio = 34,
    chSpringLength = 35,
    chSteerAngle = 36,
    chSteerAngleBump = 37,
    chSteerAngleDelta = 38,
    chWRateARB = 39,
    chWRateChangeARB = 40,
    chWRateSpring = 41,
    chWRateChangeSpring = 42,
    chWRateCentreSpring = 43,
    chWRateChangeCentreSpring = 44,
    chWRateTotal = 45,
    chWRateChangeTotal = 46,
    chWheelTravel = 47,
    chWBoneLongAngleUpper = 48,
    chWBoneLongAngleLower = 49,
    chWBoneLatAngleUpper = 50,
    chWBoneLatAngleLower = 51,
};

inline constexpr int kNumChannels = 51;

// Each link runs from its inboard to its outboard point.
enum ELink : std::int32_t {
    lnkUpperRearLeg = 1,   // ptUWIR to ptUWO
    lnkUpperFrontLeg = 2,  // ptUWIF to ptUWO
    lnkLowerRearLeg = 3,   // ptLWIR to ptLWO
    lnkLowerFrontLeg = 4,  // ptLWIF to ptLWO
    lnkActuator = 5,       // ptPRI to ptPRO
    lnkTrackRod = 6,       // ptTRI to ptTRO
};

enum ELinkLoadTable : std::int32_t {
    lltUpperWishbone = 1,
    lltLowerWishbone = 2,
    lltActuatorAndTrackRod = 3,
};

// The store holds this many rack rows of this many states; index 1 of each is a
// reference, so a sweep has at most 49 wheel and 49 rack states.
inline constexpr int kStoreSize = 50;

// ---------------------------------------------------------------------------------------
// Points and solved states

// The place of one pickup point. A state keeps places only: what a point is called and
// whether the layout uses it belongs to the design and is kept once, in PointNames().
struct TPoint {
    FiniteDouble X;
    FiniteDouble Y;
    FiniteDouble Z;
};

using TPointArray = IndexedArray<TPoint, 1, kNumPoints>;

// What the design knows of a point besides its place.
struct TPointName {
    bool Used = false;
    std::string Description;
    std::string ShortName;
};

using TPointNameArray = IndexedArray<TPointName, 1, kNumPoints>;

// The load of one link (1 to 6 by ELink) for a unit force on the wheel along X, along Y
// and along Z (1 to 3) and under the load case of Vehicle (4).
inline constexpr int kLinkLoadCase = 4;
using TLinkLoadRow = IndexedArray<ChannelValue, 1, 4>;
using TLinkLoadFactors = IndexedArray<TLinkLoadRow, 1, 6>;

// The 51 result values of a state, indexed by EChannel. chLinkLoadCoefficient holds the link-load
// factors instead of one number: reached through LinkLoads(), and as a single value it
// raises 13 (type mismatch).
class TChannelValues {
public:
    ChannelValue& operator()(int channel);
    const ChannelValue& operator()(int channel) const;

    TLinkLoadFactors& LinkLoads() { return linkLoads_; }
    const TLinkLoadFactors& LinkLoads() const { return linkLoads_; }

    // Every channel empty, the link-load factors included.
    void Clear();

private:
    IndexedArray<ChannelValue, 1, kNumChannels> values_;
    TLinkLoadFactors linkLoads_;
};

// One solved state: the geometry at its wheel travel and the channel values.
struct TSuspState {
    TPointArray Points;
    TChannelValues ChannelValues;
};

// A state's geometry at its wheel travel plus and minus the solver's delta, which the
// motion ratios difference. It is needed only while the state's properties are worked
// out, so the store does not keep it.
struct DeltaBlocks {
    TPointArray PointsPlus;
    TPointArray PointsMinus;
};

struct TRackRow {
    LazyIndexedArray<TSuspState, 1, kStoreSize> Wheel;
};

// The 50 x 50 states. Rack(1).Wheel(1) is the static design geometry; Rack(r).Wheel(1)
// the solved reference of rack position r. A state is made empty at its first use and
// kept for the life of the records: a small sweep never pays for the states it does not
// reach.
class TRackStore {
public:
    TRackStore() = default;
    TRackStore(const TRackStore&) = delete;
    TRackStore& operator=(const TRackStore&) = delete;

    TRackRow& operator()(int rack) { return rows_(rack); }
    const TRackRow& operator()(int rack) const { return rows_(rack); }
    TRackRow& operator[](int rack) { return rows_(rack); }
    const TRackRow& operator[](int rack) const { return rows_(rack); }

    // Visits every state made so far; one not yet made is empty.
    template <typename Visit>
    void ForEachMadeState(Visit visit) {
        rows_.ForEachMade([&visit](TRackRow& row) { row.Wheel.ForEachMade(visit); });
    }

    // Visits every row made so far with its rack index.
    template <typename Visit>
    void ForEachMadeRow(Visit visit) {
        rows_.ForEachMadeIndexed(visit);
    }

    // Makes the rack rows first to last and sets aside the room of their states where it
    // is not yet, each row in a slot of its own.
    void ReserveRows(int first, int last);

private:
    static_assert(LazyIndexedArray<TSuspState, 1, kStoreSize>::RoomBytes() <= RowSlots::kSlotBytes);

    // Declared first, so that the rows in it go before it.
    RowSlots slots_{kStoreSize};
    LazyIndexedArray<TRackRow, 1, kStoreSize> rows_;
};

// ---------------------------------------------------------------------------------------
// Results record

// Link and lever lengths of the static geometry, mm.
struct TLinkLengths {
    double StaticDriveshaftLength = 0.0;
    double StaticHalfTrack = 0.0;
    double StaticSpringLength = 0.0;
    double StaticCentreSpringLength = 0.0;
    double ARBInputLever = 0.0;
    double ARBDropLink = 0.0;
    double StubAxleLength = 0.0;
    double RockerInputLever = 0.0;
    double RockerOutputLever = 0.0;
    double SecondRockerInputLever = 0.0;
    double SecondRockerOutputLever = 0.0;
    double ActuatorLength = 0.0;
    double InterconnectPushrod = 0.0;
    double SteeringArmLever = 0.0;
    double TyreRadius = 0.0;
    double Trackrod = 0.0;
    double LowerWishboneFrontLink = 0.0;
    double LowerWishboneRearLink = 0.0;
    double LowerWishboneAxisToOBJoint = 0.0;
    double UpperWishboneFrontLink = 0.0;
    double UpperWishboneRearLink = 0.0;
    double UpperWishboneAxisToOBJoint = 0.0;
    double TBarInputLever = 0.0;
    double TBarDropLink = 0.0;
};

// One dynamics figure under acceleration and under braking.
struct TDynamicsPair {
    double Accel = 0.0;
    double Brake = 0.0;
};

struct TDynamics {
    TDynamicsPair RigidLinkDefl;
    TDynamicsPair WheelLoad;
    TDynamicsPair SuspDefl;
    TDynamicsPair CorrectedSuspDefl;
    TDynamicsPair TotalDefl;
    TDynamicsPair TyreDefl;
};

// y = a x^2 + b x + c of one channel against damper travel.
struct TQuadraticCoeffs {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
};

// Rows 1 to 10: wheel travel, camber, bump steer, pushrod velocity ratio, roll centre,
// driveshaft angle, anti-dive angle, anti-squat angle, swing-axle length and angle.
using TDamperCoeffs = IndexedArray<TQuadraticCoeffs, 1, 10>;

struct TSusp {
    TLinkLengths Lengths;
    TDynamics Dynamics;
    TDamperCoeffs Coeffs;
    TRackStore Rack;
};

// ---------------------------------------------------------------------------------------
// Set-up and vehicle

struct TFileInfo {
    std::string DataDir;
    std::string FilePath;
    bool DataChanged = false;
};

// The enumerated fields hold whole numbers as read from files, so a value outside its
// enumeration can occur; every user treats such a value as named nowhere.
struct TSetup {
    TFileInfo FileInfo;
    bool DriveShaftExists = false;
    std::int32_t ARBMechanism = arbNone;
    std::int32_t SpringMechanism = smNone;
    std::int32_t ThirdSpringMechanism = tsmCornerSpring;
    std::int32_t CentreSpringSystem = cssLongitudinalViaTBar;
    bool DynamicsValid = false;
    bool DataValid = false;
    bool Calculated = false;
    bool GeometryValid = false;
    // Travel ranges and steps, mm; the defaults are those of a fresh settings store.
    double Bump = 25.0;
    double Droop = 25.0;
    double WheelTravelStepSize = 5.0;
    double RackTravel = 25.0;
    double RackTravelStepSize = 5.0;
    // Written by SetTravelPoints alone.
    std::int16_t NumWheelPoints = 0;
    std::int16_t StaticWheelIdx = 0;
    std::int16_t NumRackPoints = 0;
    std::int16_t StaticRackIdx = 0;
    bool AdjustRHByPushRodLength = true;
    std::int32_t ChassisMotion = cmSingleWheel;
};

struct TVehicle {
    double CGX = 0.0;
    double CGZ = 0.0;
    double Mass = 0.0;
    double GAccel = 0.0;
    double GBrake = 0.0;
    double KTyre = 0.0;
    double KLink = 0.0;
    double KSpring = 0.0;
    double KThirdSpring = 0.0;
    double KARB = 0.0;
    double Wheelbase = 0.0;
    double FrontBrakeBalanceSplitPC = 0.0;
    std::string Description;
    double XForce = 0.0;
    double YForce = 0.0;
    double ZForce = 0.0;
};

// ---------------------------------------------------------------------------------------
// Application settings

struct TExportOptions {
    std::string ExportFilePath;
    bool ExportHeaderOn = false;
    IndexedArray<bool, 1, 12> ExportTables;
    std::int32_t ExportType = etAllChannels;
};

struct TViewState {
    bool DrawAxes = true;
    bool ThreeDAutoScale = true;
    std::int32_t ViewType = vtNone;
    // The ELinkLoadTable of view 9, the plotted channel of view 14; 0 when none is set.
    std::int32_t ViewSubType = 0;
    std::int16_t ViewRackIdx = 0;
    std::int16_t ViewWheelIdx = 0;
    std::int32_t ViewVariable = vvWheelTravel;
};

struct TPrintOptions {
    std::int32_t PaperOrientation = 0;
    bool PageThrow = false;
    bool PrintChassisDetails = true;
    bool PrintCoordinates = false;
    bool PrintSelectedTables = false;
    bool PrintNotes = false;
    IndexedArray<bool, 0, 13> SelectedTables;
};

// The program's title: captions, message boxes and the header of every export.
inline constexpr const char* kAppTitle = "Kestrune";

struct TAppInfo {
    std::string Version;
};

struct TCommandLine {
    std::string InputPath;
    std::string OutputPath;
    std::int32_t ExportType = 0;
    bool Header = false;
    std::int32_t Table = 0;
    std::int32_t RackIdx = 0;  // 0 stands for the static state
    std::int32_t WheelIdx = 0;
    std::int32_t Variable = vvRackTravel;
    bool NoGUI = false;
};

struct TAppSettings {
    TExportOptions ExportOptions;
    TViewState ViewState;
    TPrintOptions PrintOptions;
    CustomChannelSet CustomChannels;
    TAppInfo Info;
    std::string SettingsFolder;
    TCommandLine CommandLine;
};

// ---------------------------------------------------------------------------------------
// Unit and channel tables (held by MChannels)

// One row of the unit table or the channel table: display value = internal value x
// Factor, the product taken in 64 bits.
struct TChannel {
    std::string Name;
    std::string Units;
    std::int32_t UnitType = utNumber;
    float Factor = 0.0f;
    std::string Format;
};

// ---------------------------------------------------------------------------------------
// The records, one each for the life of the program.

extern TAppSettings Settings;
extern TSetup Setup;
extern TVehicle Vehicle;
extern TSusp Susp;

// The static design geometry, Susp.Rack(1).Wheel(1).Points.
TPointArray& StaticPoints();
// The flags, descriptions and short names of the design's points.
TPointNameArray& PointNames();

// A state's places copied to another; what the points are called stays in PointNames().
void CopyPointArray(const TPointArray& source, TPointArray& destination);
void CopyPoint(const TPoint& source, TPoint& destination);

// A T-bar is present: a T-bar anti-roll bar, or a centre spring driven longitudinally
// through a T-bar.
bool HasTBar(const TSetup& setup);
// The same for the program's Setup.
bool HasTBar();

// The static contact patch lies at or ahead of the centre of gravity.
bool IsFrontSuspension();

// The actuator or spring acts on a wishbone rather than on the upright, so the link loads,
// which take it as acting on the upright, leave out the wishbone's bending.
bool ActuatorActsOnWishbone();

}  // namespace engine
