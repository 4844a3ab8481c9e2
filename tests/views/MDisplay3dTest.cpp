// The 3-D view of the corner: which components each layout draws, from which points and
// in which colours, the legend that names them, and the screen drawing as a whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CWireframe.h"
#include "CaseNames.h"
#include "MDisplay3d.h"
#include "Picture.h"
#include "SGlobals.h"

namespace {

using namespace engine;
using views::Colour;
using views::Rgb;

using testing_support::PrintTo;

// Every point of the state has coordinates that name it: point p at (p, 100 + p, 200 + p),
// so a line's ends say which points it joins. The static state is set apart by 0.5.
constexpr double kStaticShift = 0.5;

// Whole numbers and halves of this size are exact in a double, which is why PointAt can compare
// with == and needs no tolerance. With a shift of 0.5, point 3 lands at (3.5, 103.5, 203.5), which
// no point of the unshifted state can share.
void NamePoints(TSuspState& state, double shift) {
    for (int p = 1; p <= kNumPoints; ++p) {
        state.Points(p).X = p + shift;
        state.Points(p).Y = 100.0 + p + shift;
        state.Points(p).Z = 200.0 + p + shift;
    }
}

// One call made on the draw target, flattened so that the three kinds fit in one list and their
// relative order survives.
struct Recorded {
    std::string kind;  // "line", "circle", "label"
    // Two triples, x y z and x y z, in the order the call passed them. A label fills the first
    // triple only and the other three values stay zero.
    double a[6] = {};
    double radius = 0.0;
    Colour colour = 0;
    std::string text;
};

// Stands in for a real drawing surface: DrawCorner writes to it and nothing is drawn or computed,
// so the tests see exactly the arguments passed. The Add methods append in call order, which the
// order checks further down depend on.
class Recorder : public views::DrawTarget {
public:
    void AddLine(double x1, double y1, double z1, double x2, double y2, double z2,
                 Colour colour) override {
        calls.push_back({"line", {x1, y1, z1, x2, y2, z2}, 0.0, colour, {}});
    }
    void AddCircle(double x1, double y1, double z1, double x2, double y2, double z2, double radius,
                   Colour colour) override {
        calls.push_back({"circle", {x1, y1, z1, x2, y2, z2}, radius, colour, {}});
    }
    void AddLabel(double x, double y, double z, const std::string& text) override {
        calls.push_back({"label", {x, y, z}, 0.0, 0, text});
    }

    // Returns copies in call order, with circles and labels left out, so the result outlives the
    // recorder. Draw needs that, since its recorder is a local.
    std::vector<Recorded> Lines() const {
        std::vector<Recorded> lines;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(lines),
                     [](const Recorded& r) { return r.kind == "line"; });
        return lines;
    }

    std::vector<Recorded> calls;
};

// The name of the point a line end stands at, "S" + name for the static state's, "?" else.
const char* const kNames[] = {
    "",      "WSA",   "WTCP",  "WC",    "UWO",   "UWO_M", "UWIR",   "UWIF", "LWO",  "LWIR",
    "LWIF",  "TRO",   "TRI",   "DSO",   "DSI",   "PRO",   "PRI",    "R1P1", "R1P2", "R1O",
    "SAI",   "UWCR",  "SNA",   "TNA",   "R2I",   "R2P1",  "R2P2",   "R2O",  "LWCR", "ST",
    "PROCR", "PRICR", "SAOCR", "LWTCP", "uWTCP", "LongF", "LatF",   "ARDL", "ARI",  "ARP1",
    "ARP2",  "RHM",   "TSO",   "TSI",   "TBDLI", "TBDLO", "TBDLO2", "TBP1", "TBP2", "LCSI"};

// Looks a position up by trying each point number with both shifts. A y of opposite sign means the
// point reflected to the other side of the car: (49.5, -149.5, 249.5) matches p = 49 with shift
// 0.5 and gives "mirror SLCSI". The number p also indexes kNames, so that table must keep the
// order of the point numbers and hold a name for each one up to kNumPoints.
std::string PointAt(double x, double y, double z) {
    for (int p = 1; p <= kNumPoints; ++p) {
        for (const double shift : {0.0, kStaticShift}) {
            const std::string prefix = shift == 0.0 ? "" : "S";
            if (x == p + shift && z == 200.0 + p + shift) {
                if (y == 100.0 + p + shift) {
                    return prefix + kNames[p];
                }
                if (y == -(100.0 + p + shift)) {
                    return "mirror " + prefix + kNames[p];
                }
            }
        }
    }
    // No named point can be mistaken for the origin, because the smallest x given out by
    // NamePoints is 1.
    if (x == 0 && y == 0 && z == 0) {
        return "O";
    }
    return "?";
}

// The ends are named in the order they were drawn, so an expected "LWIF-LWO" also fixes the
// direction of the line; "LWO-LWIF" would not match.
std::string Named(const Recorded& r) {
    return PointAt(r.a[0], r.a[1], r.a[2]) + "-" + PointAt(r.a[3], r.a[4], r.a[5]);
}

std::vector<std::string> Named(const std::vector<Recorded>& lines) {
    std::vector<std::string> names;
    for (const Recorded& r : lines) {
        names.push_back(Named(r));
    }
    return names;
}

// Holds the inputs of DrawCorner and the record of the last drawing. Tests that leave setup_
// untouched expect just the twelve lines of kBase, so a default TSetup has to mean no spring, bar
// or driveshaft lines.
class Corner3dTest : public ::testing::Test {
protected:
    void SetUp() override {
        state_ = std::make_unique<TSuspState>();
        static_ = std::make_unique<TSuspState>();
        NamePoints(*state_, 0.0);
        NamePoints(*static_, kStaticShift);
    }

    // Uses a new recorder each time, so a test may change setup_ or the points and draw again
    // without old calls mixing in. The lines are returned, while calls_ is replaced by the full
    // record, circle and labels included; checks on calls_ therefore have to come after a Draw.
    std::vector<Recorded> Draw(bool axes = false) {
        Recorder recorder;
        views::DrawCorner(*state_, *static_, setup_, axes, recorder);
        calls_ = recorder.calls;
        return recorder.Lines();
    }

    TSetup setup_;
    std::unique_ptr<TSuspState> state_;
    std::unique_ptr<TSuspState> static_;
    std::vector<Recorded> calls_;
};

// ---- Components per layout ----

const std::vector<std::string> kBase = {"LWIF-LWO", "LWIR-LWO", "LWIR-LWIF", "TRI-TRO",
                                        "UWIF-UWO", "UWIR-UWO", "UWIR-UWIF", "LWO-TRO",
                                        "UWO-TRO",  "LWO-UWO",  "WC-WTCP",   "WSA-WC"};

// Puts the extra lines after the base ones, as the drawing does. The strut layout cannot use it,
// because it has no upper wishbone and lists its lines in full.
std::vector<std::string> Base(std::vector<std::string> more) {
    std::vector<std::string> lines = kBase;
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// The pushrod line and the four lines of the first rocker, in drawing order.
const std::vector<std::string> kRocker = {"PRO-PRI", "R1O-PRI", "R1O-R1P1", "R1P1-PRI",
                                          "R1P1-R1P2"};
const std::vector<std::string> kTBar = {"TBDLI-TBDLO", "TBDLO-TSI", "TBDLO2-TSI", "TSI-TBP1",
                                        "TBP2-TBP1"};

// Keeps order and repeats. The repeats matter: one layout expects the lines of kTBar twice.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// One row of the layout table: the values copied into setup_, then the expected lines and legend.
// Rows are filled by position, so a field added or moved here shifts the meaning of each row
// below.
struct LayoutCase {
    const char* name;
    std::int32_t spring;
    std::int32_t third;
    std::int32_t centre;
    std::int32_t arb;
    bool driveshaft;
    std::int32_t motion;
    std::vector<std::string> lines;
    // May omit "ARB" for a layout with an anti-roll bar; the test then inserts it.
    std::vector<std::string> legend;
};

// "Spring" belongs to the legend even where no spring line is drawn, as in the NoSpring row.
const std::vector<std::string> kWishboneLegend = {"Stub Axle & Wheel", "Lower wishbone", "Trackrod",
                                                  "Upper wishbone",    "Upright",        "Spring"};
const std::vector<std::string> kRockerLegend = {
    "Stub Axle & Wheel", "Lower wishbone", "Trackrod", "Upper wishbone",
    "Upright",           "Rocker",         "Spring"};

// Built at start-up by calls to Base and Join, so kBase, kRocker, kTBar and the legends must stay
// defined above it: globals in one source file are initialised from top to bottom. As an example
// of a row, InboardViaRocker expects 12 base lines, 3 from the upper wishbone to the pushrod, 5 of
// the rocker and 1 spring, 21 in all. The two lateral centre spring rows differ in their far end:
// with a single wheel it is the mirrored static point, with an axle the mirrored current one.
const LayoutCase kLayouts[] = {
    {"NoSpring", smNone, 0, 0, 0, false, 0, kBase, kWishboneLegend},
    {"OutboardToUpright", smOutboardToUpright, 0, 0, 0, false, 0, Base({"PRO-PRI"}),
     kWishboneLegend},
    {"OutboardToLowerWishbone", smOutboardToLowerWishbone, 0, 0, 0, false, 0, Base({"PRO-PRI"}),
     kWishboneLegend},
    {"InboardDirect", smInboardDirect, 0, 0, 0, false, 0,
     Base({"PRO-SAI", "UWIF-PRO", "UWIR-PRO", "UWO-PRO"}), kWishboneLegend},
    {"InboardViaRocker", smInboardViaRocker, 0, 0, 0, false, 0,
     Join({Base({"UWIF-PRO", "UWIR-PRO", "UWO-PRO"}), kRocker, {"R1O-SAI"}}), kRockerLegend},
    {"PushrodToUpright", smPushrodToUpright, 0, 0, 0, false, 0, Join({kBase, kRocker, {"R1O-SAI"}}),
     kRockerLegend},
    {"PullrodToUpperWishboneCentreSpringOnly", smPullrodToUpperWishbone, tsmCentreSpring,
     cssLongitudinalViaTBar, 0, false, 0, Join({kBase, kRocker, {"TSI-TSO"}, kTBar}),
     Join({kRockerLegend, {"TBar"}})},
    {"TwoRockers", smTwoRockersToLowerWishbone, 0, 0, 0, false, 0,
     Join({kBase, kRocker, {"R1O-R2I", "R2O-R2I", "R2O-R2P1", "R2P1-R2I", "R2P1-R2P2", "R2O-SAI"}}),
     kRockerLegend},
    {"Strut",
     smMacphersonStrut,
     0,
     0,
     0,
     false,
     0,
     {"LWIF-LWO", "LWIR-LWO", "LWIR-LWIF", "TRI-TRO", "LWO-TRO", "SAI-TRO", "LWO-SAI", "WC-WTCP",
      "WSA-WC", "PRO-SAI"},
     {"Stub Axle & Wheel", "Lower wishbone", "Trackrod", "Upright", "Spring"}},
    {"DropLinkBarAndDriveshaft",
     smNone,
     0,
     0,
     arbDropLinkToUpright,
     true,
     0,
     Base({"ARP1-ARP2", "ARP1-ARI", "ARI-ARDL", "DSI-DSO"}),
     {"Stub Axle & Wheel", "Lower wishbone", "Trackrod", "Upper wishbone", "Upright", "ARB",
      "Spring", "Driveshaft"}},
    {"TBarBarBesideTBarCentreSpringDrawsTheTBarTwice", smPushrodToLowerWishbone,
     tsmCornerAndCentreSpring, cssLongitudinalViaTBar, arbTBarToRocker, false, 0,
     Join({kBase, kRocker, {"R1O-SAI", "TSI-TSO"}, kTBar, kTBar}),
     Join({kRockerLegend, {"TBar"}}) /* ARB inserted below */},
    {"LateralCentreSpringSingleWheel", smPushrodToUpright, tsmCornerAndCentreSpring,
     cssLateralViaRocker, 0, false, cmSingleWheel,
     Join({kBase, kRocker, {"LCSI-R1O", "LCSI-PRI", "R1O-SAI", "LCSI-mirror SLCSI"}}),
     kRockerLegend},
    {"LateralCentreSpringAxle", smPushrodToUpright, tsmCentreSpring, cssLateralViaRocker, 0, false,
     cmAxle, Join({kBase, kRocker, {"LCSI-R1O", "LCSI-PRI", "LCSI-mirror LCSI"}}), kRockerLegend},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from Corner3dTest.
class Corner3dLayout : public Corner3dTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Corner3dLayout, DrawsTheLayoutsComponentsInOrderAndNamesThemInTheLegend) {
    const LayoutCase& c = GetParam();
    setup_.SpringMechanism = c.spring;
    setup_.ThirdSpringMechanism = c.third;
    setup_.CentreSpringSystem = c.centre;
    setup_.ARBMechanism = c.arb;
    setup_.DriveShaftExists = c.driveshaft;
    setup_.ChassisMotion = c.motion;
    // Comparing whole vectors checks number, order and direction at once, so an extra or repeated
    // line fails too. This Draw also fills calls_ for the circle count at the end.
    EXPECT_EQ(Named(Draw()), c.lines);

    std::vector<std::string> legend = c.legend;
    // The bar's entry goes directly before "Spring". For the T-bar row this gives Rocker, ARB,
    // Spring, TBar; the drop link row already lists "ARB" and is left as it is.
    if (c.arb != arbNone && std::find(legend.begin(), legend.end(), "ARB") == legend.end()) {
        legend.insert(std::find(legend.begin(), legend.end(), "Spring"), "ARB");
    }
    std::vector<std::string> texts;
    for (const views::LegendEntry& entry : views::ComponentLegend(setup_)) {
        texts.push_back(entry.text);
    }
    EXPECT_EQ(texts, legend);

    // One wheel circle on the wheel centre, across its axis, of the tyre's radius.
    const auto circles = std::count_if(calls_.begin(), calls_.end(),
                                       [](const Recorded& r) { return r.kind == "circle"; });
    EXPECT_EQ(circles, 1);
}

// The name field becomes part of the test name, so GoogleTest needs it to be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Layouts, Corner3dLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Corner3dTest, AxesComeFirstWithTheirLabels) {
    const std::vector<Recorded> lines = Draw(true);
    // Stops the test here if calls are missing, since the loop below indexes the first six.
    ASSERT_GE(calls_.size(), 6u);
    const char* labels[] = {"X", "Y", "Z"};
    for (int axis = 0; axis < 3; ++axis) {
        // Lines and labels alternate: calls 0, 2 and 4 are the axis lines, 1, 3 and 5 their
        // labels.
        const Recorded& line = calls_[static_cast<std::size_t>(2 * axis)];
        const Recorded& label = calls_[static_cast<std::size_t>(2 * axis + 1)];
        EXPECT_EQ(line.kind, "line");
        EXPECT_EQ(line.colour, Rgb(150, 150, 150));
        // The second end starts at index 3, so for Y (axis 1) this reads a[4], the y of the far
        // end.
        EXPECT_EQ(line.a[3 + axis], 1000.0);
        EXPECT_EQ(label.kind, "label");
        EXPECT_EQ(label.text, labels[axis]);
        EXPECT_EQ(label.a[axis], 1000.0);
    }
    EXPECT_EQ(lines.size(), kBase.size() + 3);
}

TEST_F(Corner3dTest, WheelCircleSitsOnTheWheelCentreWithTheTyreRadius) {
    Draw();
    const auto circle = std::find_if(calls_.begin(), calls_.end(),
                                     [](const Recorded& r) { return r.kind == "circle"; });
    // Has to be an ASSERT, because the iterator is dereferenced next.
    ASSERT_NE(circle, calls_.end());
    EXPECT_EQ(PointAt(circle->a[0], circle->a[1], circle->a[2]), "WC");
    EXPECT_EQ(PointAt(circle->a[3], circle->a[4], circle->a[5]), "WSA");
    // WC (3, 103, 203) to WTCP (2, 102, 202).
    EXPECT_DOUBLE_EQ(circle->radius, std::sqrt(3.0));
    EXPECT_EQ(circle->colour, Rgb(255, 128, 0));
}

// The lever runs to the pivot ARI from whichever bar end is closer to it. With the pivot at X 38,
// the ends 37 and 40 lie 1 and 2 away, so the first is taken; 36 and 40 are both 2 away, and the
// second wins.
TEST_F(Corner3dTest, BarLeverStartsAtTheNearerEndAndAtTheSecondOnATie) {
    setup_.ARBMechanism = arbDropLinkToLowerWishbone;
    struct Case {
        const char* name;
        double arp1X;
        double arp2X;
        double leverStartX;
    };
    // Both ends on a line through the pivot ARI, which stands at X 38.
    const Case cases[] = {{"FirstNearer", 37.0, 40.0, 37.0},
                          {"Tie", 36.0, 40.0, 40.0},
                          {"SecondNearer", 30.0, 40.0, 40.0}};
    const TPoint& pivot = state_->Points(ptARI);
    for (const Case& c : cases) {
        // Copying the pivot first makes Y and Z equal, so the distance to it is just the
        // difference in X.
        state_->Points(ptARP1) = pivot;
        state_->Points(ptARP1).X = c.arp1X;
        state_->Points(ptARP2) = pivot;
        state_->Points(ptARP2).X = c.arp2X;
        const std::vector<Recorded> lines = Draw();
        ASSERT_EQ(lines.size(), kBase.size() + 3) << c.name;
        // The bar adds three lines after the base, and the lever is the middle one. Its start is
        // checked by X because a moved end no longer has coordinates that PointAt knows.
        const Recorded& lever = lines[kBase.size() + 1];
        EXPECT_EQ(lever.a[0], c.leverStartX) << c.name;
        EXPECT_EQ(PointAt(lever.a[3], lever.a[4], lever.a[5]), "ARI") << c.name;
    }
}

TEST_F(Corner3dTest, EachComponentHasItsColour) {
    setup_.SpringMechanism = smTwoRockersToUpright;
    setup_.ThirdSpringMechanism = tsmCornerAndCentreSpring;
    setup_.CentreSpringSystem = cssLongitudinalViaTBar;
    setup_.ARBMechanism = arbDropLinkToRocker;
    setup_.DriveShaftExists = true;
    const Colour blue = Rgb(0, 0, 255), green = Rgb(0, 255, 0), red = Rgb(255, 0, 0),
                 white = Rgb(255, 255, 255), orange = Rgb(255, 128, 0), magenta = Rgb(255, 0, 255),
                 yellow = Rgb(255, 255, 0), cyan = Rgb(0, 255, 255), lilac = Rgb(175, 128, 255);
    // Names are looked up rather than taken by position, so this test does not depend on drawing
    // order.
    const std::vector<std::pair<std::string, Colour>> expected = {
        {"LWIF-LWO", blue},      {"TRI-TRO", green},    {"UWIF-UWO", red},    {"LWO-TRO", white},
        {"WC-WTCP", orange},     {"WSA-WC", orange},    {"PRO-PRI", yellow},  {"R1O-PRI", magenta},
        {"R1O-R2I", yellow},     {"R2O-R2I", magenta},  {"R2O-SAI", cyan},    {"TSI-TSO", cyan},
        {"TBDLI-TBDLO", yellow}, {"TBDLO-TSI", yellow}, {"ARP1-ARP2", lilac}, {"DSI-DSO", magenta}};
    const std::vector<Recorded> lines = Draw();
    for (const auto& [name, colour] : expected) {
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&name](const Recorded& r) { return Named(r) == name; });
        ASSERT_NE(line, lines.end()) << name;
        EXPECT_EQ(line->colour, colour) << name;
    }

    // A T-bar that is the anti-roll bar takes the bar's colour; its drop link stays yellow.
    setup_.ARBMechanism = arbTBarToRocker;
    // Goes through all lines instead of stopping at the first match: the T-bar is drawn twice in
    // this setup, once for the centre spring and once as the bar, and both copies have to be
    // lilac.
    for (const Recorded& line : Draw()) {
        if (Named(line) == "TBDLO-TSI") {
            EXPECT_EQ(line.colour, lilac);
        } else if (Named(line) == "TBDLI-TBDLO") {
            EXPECT_EQ(line.colour, yellow);
        }
    }
}

// Takes the expected colours from the drawing itself, so the legend and the components must agree
// whatever the actual colours are.
TEST_F(Corner3dTest, LegendColoursAreThoseOfTheComponentsDrawn) {
    setup_.SpringMechanism = smInboardViaRocker;
    setup_.ARBMechanism = arbTBarToRocker;
    setup_.DriveShaftExists = true;
    const std::vector<Recorded> lines = Draw();
    const std::vector<views::LegendEntry> legend = views::ComponentLegend(setup_);
    const auto drawnIn = [&lines](const std::string& name) {
        for (const Recorded& r : lines) {
            if (Named(r) == name) {
                return r.colour;
            }
        }
        // Reached when no line has that name, so that a component missing from the drawing shows
        // up as a colour mismatch. The explicit Colour keeps both returns of the lambda the same
        // type.
        return Colour{0xFFFFFFFFu};
    };
    const std::pair<const char*, const char*> components[] = {{"Stub Axle & Wheel", "WSA-WC"},
                                                              {"Lower wishbone", "LWIF-LWO"},
                                                              {"Trackrod", "TRI-TRO"},
                                                              {"Upper wishbone", "UWIF-UWO"},
                                                              {"Upright", "LWO-TRO"},
                                                              {"Rocker", "R1O-PRI"},
                                                              {"ARB", "TBDLO-TSI"},
                                                              {"Spring", "R1O-SAI"},
                                                              {"TBar", "TSI-TBP1"},
                                                              {"Driveshaft", "DSI-DSO"}};
    // Equal sizes are required before the loop, which indexes components by the legend's position.
    ASSERT_EQ(legend.size(), std::size(components));
    for (std::size_t i = 0; i < legend.size(); ++i) {
        EXPECT_EQ(legend[i].text, components[i].first);
        EXPECT_EQ(legend[i].colour, drawnIn(components[i].second)) << components[i].first;
    }
}

// ---- The screen drawing ----

TEST_F(Corner3dTest, ScreenDrawingHoldsTheCornerTheLayoutAndTheLegend) {
    // The wireframe turns the wheel circle into 36 straight lines, which makes 60 lines here. The
    // picture shows them in four views and adds two lines of its own: 4 * 60 + 2 = 242.
    setup_.SpringMechanism = smPushrodToUpright;
    setup_.ARBMechanism = arbDropLinkToRocker;
    TViewState view;
    view.DrawAxes = true;
    view.ThreeDAutoScale = true;
    views::CWireframe wireframe;
    views::Picture picture;
    picture.SetScaleWidth(9000);
    picture.SetScaleHeight(6000);
    views::DrawView3d(*state_, *static_, setup_, view, wireframe, picture);
    // Axes 3, base 12, circle 36, rocker 5, spring 1, bar 3.
    const std::size_t lines = 3 + 12 + 36 + 5 + 1 + 3;
    EXPECT_EQ(wireframe.Lines().size(), lines);
    EXPECT_EQ(wireframe.Labels().size(), 3u);
    EXPECT_EQ(picture.Lines().size(), 4 * lines + 2);
    // Labels in four views, then the legend.
    const std::vector<views::LegendEntry> legend = views::ComponentLegend(setup_);
    // Three axis labels in four views make 12 texts, so the legend begins at index 12. This must
    // hold before that index is read.
    ASSERT_EQ(picture.Texts().size(), 4 * 3 + legend.size());
    const views::PictureText& first = picture.Texts()[12];
    EXPECT_EQ(first.text, "   Stub Axle & Wheel");
    EXPECT_EQ(first.x, 50.0);
    EXPECT_EQ(picture.Texts().back().text, "   Spring");

    // Without axes: no labels; the next drawing starts afresh.
    view.DrawAxes = false;
    // Wireframe and picture are reused on purpose: had the first drawing not been cleared, there
    // would be 60 + 57 lines instead of 57.
    views::DrawView3d(*state_, *static_, setup_, view, wireframe, picture);
    EXPECT_EQ(wireframe.Lines().size(), lines - 3);
    EXPECT_TRUE(wireframe.Labels().empty());
    EXPECT_EQ(picture.Texts().size(), legend.size());
}

// The 74 lines are 3 axes, 12 base, 36 circle, 11 for pushrod, two rockers and spring, 1 centre
// spring, 10 for the T-bar drawn twice and 1 driveshaft. The axes are counted although the view is
// left at its defaults, so this number also depends on TViewState drawing them by default.
TEST_F(Corner3dTest, TheLargestDrawingFitsTheWireframe) {
    setup_.SpringMechanism = smTwoRockersToUpright;
    setup_.ThirdSpringMechanism = tsmCornerAndCentreSpring;
    setup_.CentreSpringSystem = cssLongitudinalViaTBar;
    setup_.ARBMechanism = arbTBarToRocker;
    setup_.DriveShaftExists = true;
    TViewState view;
    views::CWireframe wireframe;
    views::Picture picture;
    picture.SetScaleWidth(9000);
    picture.SetScaleHeight(6000);
    views::DrawView3d(*state_, *static_, setup_, view, wireframe, picture);
    EXPECT_EQ(wireframe.Lines().size(), 74u);
}

}  // namespace
