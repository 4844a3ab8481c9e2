/*
 * Turns the solved points of one rack row into link loads by statics. For each wheel state the six
 * link directions are found once, then the matrix is filled and solved in place for the three unit
 * forces in turn. Column 7 yields the factors, which the forces of Vehicle then weight into the
 * load case. One matrix serves the whole row, because FillMatrix rewrites all 42 cells that a
 * solve has overwritten.
 */
#include "SLinkLds.h"

#include <cmath>

#include "CheckedMath.h"
#include "Error.h"

namespace engine {

namespace {

constexpr int kLinks = 6;
constexpr int kRhs = 7;

struct LinkEnds {
    EPoint outer;
    EPoint inner;
};

// The position is the link number k, used both as matrix column and as index into the stored
// loads, so the order here fixes which link a result belongs to.
constexpr LinkEnds kLinkEnds[kLinks + 1] = {
    {ptUWO, ptUWO},  // unused: links count from 1
    {ptUWO, ptUWIR}, {ptUWO, ptUWIF}, {ptLWO, ptLWIR},
    {ptLWO, ptLWIF}, {ptPRO, ptPRI},  {ptTRO, ptTRI},
};

// Unit vectors of the six links, inner end towards outer end.
struct LinkDirections {
    std::array<double, kLinks + 1> x{};
    std::array<double, kLinks + 1> y{};
    std::array<double, kLinks + 1> z{};
};

void CalculateLinkDirections(const TPointArray& points, LinkDirections& directions) {
    for (int k = 1; k <= kLinks; ++k) {
        const TPoint& outer = points(kLinkEnds[k].outer);
        const TPoint& inner = points(kLinkEnds[k].inner);
        const double dx = outer.X - inner.X;
        const double dy = outer.Y - inner.Y;
        const double dz = outer.Z - inner.Z;
        const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
        directions.x[k] = halvo::Div(dx, length);
        directions.y[k] = halvo::Div(dy, length);
        directions.z[k] = halvo::Div(dz, length);
    }
}

void FillMatrix(const TPointArray& points, const LinkDirections& u, UnitLoad unitLoad,
                double xForce, LinkLoadMatrix& a) {
    for (int k = 1; k <= kLinks; ++k) {
        // The force acts along the link, so any point on its line gives the same moment; the outer
        // end serves as the arm.
        const TPoint& r = points(kLinkEnds[k].outer);
        a(1, k) = u.x[k];
        a(2, k) = u.y[k];
        a(3, k) = u.z[k];
        // Moments are u x r, the reverse of the usual r x u. The right-hand side uses e x p in the
        // same order, so both must be turned round together or not at all.
        a(4, k) = u.y[k] * r.Z - u.z[k] * r.Y;
        a(5, k) = u.z[k] * r.X - u.x[k] * r.Z;
        a(6, k) = u.x[k] * r.Y - u.y[k] * r.X;
    }
    const TPoint& p = points(UnitLoadPoint(unitLoad, xForce));
    const double px = p.X;
    const double py = p.Y;
    const double pz = p.Z;
    // The unit force e and its moment e x p.
    std::array<double, kLinks> rhs{};
    switch (unitLoad) {
        case UnitLoad::X:
            rhs = {1.0, 0.0, 0.0, 0.0, -pz, py};
            break;
        case UnitLoad::Y:
            rhs = {0.0, 1.0, 0.0, pz, 0.0, -px};
            break;
        case UnitLoad::Z:
            rhs = {0.0, 0.0, 1.0, -py, px, 0.0};
            break;
    }
    for (int row = 1; row <= kLinks; ++row) {
        a(row, kRhs) = rhs[static_cast<std::size_t>(row - 1)];
    }
}

}  // namespace

EPoint UnitLoadPoint(UnitLoad unitLoad, double xForce) {
    return unitLoad == UnitLoad::X && xForce < 0.0 ? ptWC : ptWTCP;
}

void BuildLinkLoadMatrix(const TPointArray& points, UnitLoad unitLoad, double xForce,
                         LinkLoadMatrix& matrix) {
    LinkDirections directions;
    CalculateLinkDirections(points, directions);
    FillMatrix(points, directions, unitLoad, xForce, matrix);
}

void SolveLinkLoadEquations(LinkLoadMatrix& a) {
    for (int k = 1; k <= kLinks - 1; ++k) {
        int pivot = k;
        for (int i = k + 1; i <= kLinks; ++i) {
            if (std::fabs(a(i, k)) > std::fabs(a(pivot, k))) {
                pivot = i;
            }
        }
        if (pivot != k) {
            // Columns left of k are finished. The swap must reach column 7 to keep the right-hand
            // side with its equation.
            for (int j = k; j <= kRhs; ++j) {
                const double swap = a(k, j);
                a(k, j) = a(pivot, j);
                a(pivot, j) = swap;
            }
        }
        // The entries below the diagonal are left as they are: nothing reads them again.
        for (int i = k + 1; i <= kLinks; ++i) {
            // If the whole column is 0, so is the pivot: all rows are skipped here and the error
            // comes from the back substitution.
            if (halvo::ExactlyEqual(a(i, k), 0.0)) {
                continue;
            }
            const double factor = halvo::Div(a(i, k), a(k, k));
            for (int j = k + 1; j <= kRhs; ++j) {
                a(i, j) = halvo::Checked(a(i, j) - factor * a(k, j));
            }
        }
    }
    a(kLinks, kRhs) = halvo::Div(a(kLinks, kRhs), a(kLinks, kLinks));
    for (int i = kLinks - 1; i >= 1; --i) {
        double sum = a(i, kRhs);
        // Column 7 already holds the solved loads of the rows below i, which is why i runs
        // upwards.
        for (int j = kLinks; j >= i + 1; --j) {
            sum = sum - a(i, j) * a(j, kRhs);
        }
        a(i, kRhs) = halvo::Div(sum, a(i, i));
    }
}

void CalculateLinkLoads(TSusp& susp, std::int16_t r) {
    TRackRow& row = susp.Rack(r);
    const double xForce = Vehicle.XForce;
    LinkDirections directions;
    LinkLoadMatrix matrix;
    for (int w = 2; w <= Setup.NumWheelPoints + 1; ++w) {
        TSuspState& state = row.Wheel(w);
        TLinkLoadFactors& loads = state.ChannelValues.LinkLoads();
        // The directions serve all three unit cases.
        CalculateLinkDirections(state.Points, directions);
        for (const UnitLoad unitLoad : {UnitLoad::X, UnitLoad::Y, UnitLoad::Z}) {
            FillMatrix(state.Points, directions, unitLoad, xForce, matrix);
            SolveLinkLoadEquations(matrix);
            for (int k = 1; k <= kLinks; ++k) {
                loads(k)(static_cast<int>(unitLoad)) = matrix(k, kRhs);
            }
        }
        for (int k = 1; k <= kLinks; ++k) {
            TLinkLoadRow& link = loads(k);
            // The equations are linear, so unit cases add up: factors 0.5, -1 and 2 with forces
            // 100, 200 and 300 give 50 - 200 + 600 = 450. The sign of XForce chose the load point
            // of the X factor, so a change of sign needs a new solve, not just a new sum.
            link(kLinkLoadCase) = halvo::Checked(
                (link(1).ToDouble() * Vehicle.XForce + link(2).ToDouble() * Vehicle.YForce) +
                link(3).ToDouble() * Vehicle.ZForce);
        }
    }
}

}  // namespace engine
