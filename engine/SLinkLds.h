// Link loads: the upright as a free body held by six two-force links (upper and lower
// wishbone legs, actuator, track rod), balanced against a unit force on the wheel along
// X, Y and Z in turn, and the three unit solutions combined with the load case of
// Vehicle. Moments are taken about the vehicle origin. A positive load is tension: the
// link pulls the upright towards its inner end.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Error.h"
#include "SGlobals.h"

namespace engine {

// The three unit load cases, in the order of the link-load factors.
enum class UnitLoad { X = 1, Y = 2, Z = 3 };

// The equilibrium equations: rows 1 to 6 (three forces, three moments), columns 1 to 6
// one per link (ELink) and column 7 the right-hand side, which after the solve holds
// the six link loads.
class LinkLoadMatrix {
public:
    double& operator()(int row, int column) { return cells_[Index(row, column)]; }
    double operator()(int row, int column) const { return cells_[Index(row, column)]; }

private:
    static std::size_t Index(int row, int column) {
        if (row < 1 || row > 6 || column < 1 || column > 7) {
            halvo::Raise(halvo::kErrSubscript);
        }
        return static_cast<std::size_t>((row - 1) * 7 + (column - 1));
    }
    std::array<double, 6 * 7> cells_{};
};

// The point at which the unit force of a case acts: the wheel centre for X when the load
// case's XForce points forward (negative), the contact patch otherwise.
EPoint UnitLoadPoint(UnitLoad unitLoad, double xForce);

// Fills the matrix for the state's points and the unit case.
void BuildLinkLoadMatrix(const TPointArray& points, UnitLoad unitLoad, double xForce,
                         LinkLoadMatrix& matrix);

// Gaussian elimination with partial pivoting (an entry must be strictly larger to take
// the pivot; rows whose entry is exactly 0 are skipped), then back substitution into
// column 7. An exactly zero pivot raises a division error.
void SolveLinkLoadEquations(LinkLoadMatrix& matrix);

// Fills chLinkLoadCoefficient of every wheel state of rack row r.
void CalculateLinkLoads(TSusp& susp, std::int16_t r);

}  // namespace engine
