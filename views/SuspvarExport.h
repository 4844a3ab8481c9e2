// Suspension-variable files for Sorvanta: the older "SUSPVAR 1.1" layout (a table against
// the wheel states of the static rack row and a steering table) and "SUSPVAR 2.2" (tables
// against strut length and rack travel). Values in internal units: mm, degrees, ratios.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "CInterpolate.h"
#include "NumberTable.h"

namespace views {

// Each writes the file through the library's field-format stream and returns the
// stream's result. Any failure, a file that cannot be written included, is raised again
// with the writer as its source.
bool ExportSUSPVAR1_1(const std::string& outputPath);
bool ExportSUSPVAR2_1(const std::string& outputPath);

// Why 2.2 cannot be written for a corner whose spring length does not change over the
// sweep (no spring layout): its tables are laid out against that length.
inline constexpr const char* kSuspvarNeedsSpring =
    "The SUSPVAR export needs a spring layout: the corner's spring length does not change "
    "over the sweep";

// The strut-length axis of 2.2: spring length of the static rack row's wheel states
// 2 to nW + 1, indexed 0 to nW - 1.
std::vector<double> SuspvarStrutLengths();

// The strut-length axis as the 2.2 tables read it: its lengths, each rack row's own strut
// lengths (the spring lengths of its wheel states 2 to nW + 1) and where each length of
// the axis lies among them, found once for all the tables.
struct SuspvarAxis {
    std::vector<double> lengths;
    std::vector<std::vector<double>> rows;
    std::vector<std::vector<halvo::CInterpolate::Place>> places;
};

// The axis of these strut lengths (SuspvarStrutLengths) placed in rack rows 1 to nR.
SuspvarAxis PlaceSuspvarAxis(const std::vector<double>& strutLengths);

// One page (1 to 12) of the 3-D table (rows 0..nW, columns 0..nR, pages 1..12): the
// channel, or the wheel-centre height on the first page, of every rack row interpolated
// at the strut lengths, with its axes, then rounded to 7 significant digits.
void SuspvarDataTable(std::int32_t channel, std::int32_t page, const SuspvarAxis& axis,
                      halvo::NumberTable& table, bool firstPage);

// Pages 1 to 12 of the 3-D table, each as SuspvarDataTable fills it with its channel; a
// large sweep's pages are filled on the calculation's workers, whole pages each.
void SuspvarDataPages(const SuspvarAxis& axis, halvo::NumberTable& pages);

// The steering table (rows 0..nW, columns 0..nR): the steer angle, its sign turned so
// that it grows with rack travel, laid out as a page.
void SuspvarSteeringTable(const SuspvarAxis& axis, halvo::NumberTable& table);

// The value with the given number of significant digits, halves to even; 0 stays 0.
double RoundSignificant(double value, std::int32_t digits);

// RoundSignificant for many values, each rounded as on its own. The cells of a table share
// a few scales: the powers of ten of the last one are kept (std::pow gives the same power
// for the same argument), and a value well inside its decade takes it without a logarithm.
class SignificantRounding {
public:
    explicit SignificantRounding(std::int32_t digits) : digits_(digits) {}

    double operator()(double value);

private:
    // In the logarithm's terms about 4e-10, where its error is below 1e-12.
    static constexpr double kDecadeMargin = 1e-9;

    std::int32_t digits_;
    // The scale the powers belong to; none yet.
    double decimals_ = std::numeric_limits<double>::quiet_NaN();
    double first_ = 0.0;
    double second_ = 0.0;
    double step_ = 0.0;
    // The sizes that surely have that scale lie strictly between these.
    double low_ = std::numeric_limits<double>::infinity();
    double high_ = 0.0;
};

}  // namespace views
