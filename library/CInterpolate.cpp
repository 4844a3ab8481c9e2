/*
 * Reads tables of x and y by straight-line interpolation and fits polynomials in one or two
 * variables to measured points. A table read goes through two steps: the shared CMathUtils object
 * searches for the segment, then a template shared by the ValueArray and vector forms picks the
 * segment or an end of the table and applies the two-point formula. Vector tables that the search
 * cannot serve are turned into ValueArrays and take that path instead. The fits copy their data
 * into plain vectors, build the result locally and then hand back coefficients in the layout the
 * matching evaluation method reads.
 */
#include "CInterpolate.h"

#include <cmath>
#include <limits>
#include <utility>

#include "App.h"
#include "CheckedMath.h"
#include "Error.h"

namespace halvo {
namespace {

// Errors between two points name the utilities class as their source, as clients know it.
const std::string& FromPointsSource() {
    // Built once on first use and kept until the program ends, so the character pointer that
    // callers take from it stays valid.
    static const std::string source =
        std::string(kAppTitle) + ".CMathUtils.OneDLinearInterpolateFromPoints";
    return source;
}

// A table index formed by arithmetic on another; one beyond the 32-bit range is no
// index of any array.
std::int32_t TableIndex(std::int64_t index) {
    // The test runs in 64 bits before the cast: the element after index 2147483647 is 2147483648,
    // which raises here instead of wrapping to a negative index.
    if (index < std::numeric_limits<std::int32_t>::min() ||
        index > std::numeric_limits<std::int32_t>::max()) {
        Raise(kErrSubscript, "CInterpolate");
    }
    return static_cast<std::int32_t>(index);
}

// Elements lower .. lower + count - 1 of a table as doubles.
std::vector<double> ReadRange(const ValueArray& values, std::int64_t lower, std::int64_t count) {
    std::vector<double> out;
    // A count of 0 gives an empty vector. The loop counter below is 64 bits wide so that a range
    // ending at the largest 32-bit index can still step past its end.
    out.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = lower; i < lower + count; ++i) {
        out.push_back(values(TableIndex(i)).ToDouble());
    }
    return out;
}

// The fits compare with their expected values to 12 significant digits: the order of
// operations is fixed, but cosines, roots and powers may differ in the last places.
bool RelativelyEqual(double actual, double expected) {
    // The tolerance scales with the expected value, about 6e-12 for 6.25. An expected 0 would
    // demand an exact match, and a NaN result fails because its comparison is false.
    return std::fabs(actual - expected) <= 1e-12 * std::fabs(expected);
}

// Table interpolation at arX once its segment is known (found: it starts at i); `lo` and
// `hi` name the end points used outside the table.
template <typename XAt, typename YAt>
double InterpolateAt(const CInterpolate& interpolate, EOutOfBoundsBehaviour aeOutOfBoundsBehaviour,
                     XAt x, YAt y, bool found, std::int32_t i, double arX, std::int64_t lo,
                     std::int64_t hi) {
    // End x values that are equal count as falling.
    const bool ascending = x(lo) < x(hi);
    // Both end x values have been read by now, even when a segment was found, so `lo` and `hi`
    // must name elements of the table in either case. The neighbour index is formed in 64 bits so
    // that adding 1 cannot overflow.
    if (found) {
        return interpolate.OneDLinearInterpolateFromPoints(x(i), x(i + std::int64_t{1}), y(i),
                                                           y(i + std::int64_t{1}), arX);
    }
    switch (aeOutOfBoundsBehaviour) {
        case EOutOfBoundsBehaviour::eInterpClip:
            // In the falling table 3, 2, 1 an x of 4 exceeds x(hi) = 1 and gives y(lo), while -1
            // does not and gives y(hi). In the rising table 1, 2, 3 the same two values choose the
            // opposite ends.
            if ((arX < x(lo) && ascending) || (arX > x(hi) && !ascending)) {
                return y(lo);
            }
            return y(hi);
        case EOutOfBoundsBehaviour::eInterpExtrapolate:
            // The start segment is used when arX lies before the first end point in the table's
            // own direction. It needs an element after `lo`, just as the other branch needs one
            // before `hi`.
            if ((arX < x(lo) && ascending) || (arX > x(lo) && !ascending)) {
                return interpolate.OneDLinearInterpolateFromPoints(x(lo), x(lo + 1), y(lo),
                                                                   y(lo + 1), arX);
            }
            // The end point is passed first, so the offset is measured from it. With (2, 10.5) and
            // (3, 30.5) at 4, the slope is -20 / -1 = 20 and the result 20 * (4 - 3) + 30.5 =
            // 50.5.
            return interpolate.OneDLinearInterpolateFromPoints(x(hi), x(hi - 1), y(hi), y(hi - 1),
                                                               arX);
        default:
            // The enumeration can hold any 32-bit integer, so a value without a case of its own
            // arrives here and gives 0 with no error.
            return 0.0;
    }
}

// Table interpolation over the elements `first` .. `last` that `x` and `y` read, the
// segment found by `locate`; `lo` and `hi` name the end points used outside the table.
template <typename XAt, typename YAt, typename Locate>
double InterpolateInTable(const CInterpolate& interpolate,
                          EOutOfBoundsBehaviour aeOutOfBoundsBehaviour, XAt x, YAt y, Locate locate,
                          std::int32_t first, std::int32_t last, double arX, std::int64_t lo,
                          std::int64_t hi) {
    // A table of one point has no segment to search or extend: it is read as a
    // constant, as for a corner swept over a single wheel position.
    if (first == last && first >= 0 &&
        (ExactlyEqual(arX, x(first)) ||
         aeOutOfBoundsBehaviour == EOutOfBoundsBehaviour::eInterpExtrapolate)) {
        // The end points `lo` and `hi` play no part in this result. A clipped read away from the
        // single point does not stop here but goes on to the search.
        return y(first);
    }
    // The index counts for something only when `locate` returns true; otherwise InterpolateAt
    // works from `lo` and `hi` and leaves it unread.
    std::int32_t i = 0;
    const bool found = locate(arX, i);
    return InterpolateAt(interpolate, aeOutOfBoundsBehaviour, x, y, found, i, arX, lo, hi);
}

// A table of vectors the search of its segment can serve: two points or more, as many y
// as x values, indices in 32 bits.
bool Searchable(const std::vector<double>& arXVals, const std::vector<double>& arYVals) {
    const std::size_t count = arXVals.size();
    // Surplus y values are allowed and ignored: 3 x with 5 y values passes, 3 x with 2 does not.
    // The upper limit keeps the later cast of the count to 32 bits exact.
    return count >= 2 && arYVals.size() >= count &&
           count <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
}

}  // namespace

// Each new object gets its own utilities, and a copy shares them through the pointer. SetMoUtils
// can replace them or set null, which is why the searching methods test the pointer.
CInterpolate::CInterpolate() : moUtils_(std::make_shared<CMathUtils>()) {}

double CInterpolate::OneDLinearInterpolate(EOutOfBoundsBehaviour aeOutOfBoundsBehaviour,
                                           const ValueArray& arXVals, const ValueArray& arYVals,
                                           double arX) const {
    // Using the table's own bounds as end points makes clipping and extrapolation work from its
    // real first and last elements.
    return OneDLinearInterpolateWithBounds(aeOutOfBoundsBehaviour, arXVals, arYVals, arX,
                                           arXVals.LBound(), arXVals.UBound());
}

double CInterpolate::OneDLinearInterpolate(EOutOfBoundsBehaviour aeOutOfBoundsBehaviour,
                                           const std::vector<double>& arXVals,
                                           const std::vector<double>& arYVals, double arX) const {
    const std::size_t count = arXVals.size();
    // A table of fewer than two points, or with fewer y than x values, is read as its
    // arrays, with their errors for the elements it lacks.
    if (!Searchable(arXVals, arYVals)) {
        return OneDLinearInterpolate(aeOutOfBoundsBehaviour, ValueArray::FromDoubles(arXVals),
                                     ValueArray::FromDoubles(arYVals), arX);
    }
    // The array path above meets the same test in OneDLinearInterpolateWithBounds, so missing
    // utilities raise the same error under the same source name whichever path is taken.
    if (!moUtils_) {
        Raise(kErrObjectNotSet, "CInterpolate.OneDLinearInterpolate");
    }
    // With two points or more every element read lies in 0 .. count - 1: a segment found
    // starts before the last point, and the end segments are (0, 1) and (count - 1,
    // count - 2).
    auto x = [&arXVals](std::int64_t i) { return arXVals[static_cast<std::size_t>(i)]; };
    // The vector access is unchecked; it relies on Searchable having ensured that there is a y
    // value for each x index.
    auto y = [&arYVals](std::int64_t i) { return arYVals[static_cast<std::size_t>(i)]; };
    auto locate = [this, &arXVals](double at, std::int32_t& index) {
        return moUtils_->ArrayLocate(arXVals, at, index);
    };
    // For 3 points the first and last indices are 0 and 2, and the same two serve as the end
    // points outside the table.
    return InterpolateInTable(*this, aeOutOfBoundsBehaviour, x, y, locate, 0,
                              static_cast<std::int32_t>(count) - 1, arX, 0,
                              static_cast<std::int64_t>(count) - 1);
}

// Separates the search from the reading, so that several y tables over the same x values cost one
// search. The table is handed to ArrayLocate without a Searchable test, so the caller must supply
// two points or more.
CInterpolate::Place CInterpolate::Locate(const std::vector<double>& arXVals, double arX) const {
    if (!moUtils_) {
        Raise(kErrObjectNotSet, "CInterpolate.OneDLinearInterpolate");
    }
    Place place;
    // ArrayLocate writes the index through the reference; it is to be used only together with a
    // true `found`.
    place.found = moUtils_->ArrayLocate(arXVals, arX, place.index);
    return place;
}

// Reads a table without searching it. The place must come from Locate with these x values and this
// arX: the index is used as given on unchecked vectors, so a place from a longer table could read
// past the end, and one from another arX would pick the wrong line.
double CInterpolate::OneDLinearInterpolate(EOutOfBoundsBehaviour aeOutOfBoundsBehaviour,
                                           const std::vector<double>& arXVals,
                                           const std::vector<double>& arYVals, double arX,
                                           const Place& place) const {
    // The utilities are not tested here because a searchable table needs no further search. The
    // fallback does its own search and its own test.
    if (!Searchable(arXVals, arYVals)) {
        return OneDLinearInterpolate(aeOutOfBoundsBehaviour, arXVals, arYVals, arX);
    }
    auto x = [&arXVals](std::int64_t i) { return arXVals[static_cast<std::size_t>(i)]; };
    auto y = [&arYVals](std::int64_t i) { return arYVals[static_cast<std::size_t>(i)]; };
    return InterpolateAt(*this, aeOutOfBoundsBehaviour, x, y, place.found, place.index, arX, 0,
                         static_cast<std::int64_t>(arXVals.size()) - 1);
}

double CInterpolate::OneDLinearInterpolateWithBounds(EOutOfBoundsBehaviour aeOutOfBoundsBehaviour,
                                                     const ValueArray& arXVals,
                                                     const ValueArray& arYVals, double arX,
                                                     std::int32_t anLowerBound,
                                                     std::int32_t anUpperBound) const {
    if (!moUtils_) {
        Raise(kErrObjectNotSet, "CInterpolate.OneDLinearInterpolate");
    }
    // Elements are converted to double one at a time as they are needed, so an element outside the
    // chosen segment is not converted here.
    auto x = [&arXVals](std::int64_t i) { return arXVals(TableIndex(i)).ToDouble(); };
    auto y = [&arYVals](std::int64_t i) { return arYVals(TableIndex(i)).ToDouble(); };
    auto locate = [this, &arXVals](double at, std::int32_t& index) {
        return moUtils_->ArrayLocate(arXVals, at, index);
    };
    // The bounds do not narrow the search. With elements 0 to 9 and bounds 2 and 7, an x between
    // elements 8 and 9 still uses that segment, while an x beyond element 9 is clipped to y(7) or
    // extended through elements 7 and 6.
    return InterpolateInTable(*this, aeOutOfBoundsBehaviour, x, y, locate, arXVals.LBound(),
                              arXVals.UBound(), arX, anLowerBound, anUpperBound);
}

double CInterpolate::OneDLinearInterpolateFromPoints(double arX1, double arX2, double arY1,
                                                     double arY2, double arXVal) const {
    const char* source = FromPointsSource().c_str();
    // The differences are taken from the first point, so the order of the two points decides which
    // one the result is measured from.
    const double dx = Checked(arX2 - arX1, source);
    const double dy = Checked(arY2 - arY1, source);
    // Just an exact 0 counts as coincident; a very small difference is still used as a divisor.
    if (!ExactlyEqual(dx, 0.0)) {
        // Quotient first, then the product, then the sum.
        const double slope = Div(dy, dx, source);
        // At 2.5 between (2, 10.5) and (3, 30.5): 20 / 1 = 20, then 20 * 0.5 = 10, then 10 + 10.5
        // = 20.5. SelfTest compares such results exactly, and another order of operations can
        // change the last bits.
        const double offset = Checked(slope * Checked(arXVal - arX1, source), source);
        return Checked(offset + arY1, source);
    }
    // Two identical points define no slope, but at their own x the answer is still certain: (2, 5)
    // twice gives 5 at x = 2 and raises at x = 3.
    if (ExactlyEqual(dy, 0.0) && ExactlyEqual(arXVal, arX1)) {
        return arY1;
    }
    // Raise must not return, since no value follows it.
    Raise(kErrInvalidPropertyValue, source, "X values are coincident");
}

// Builds polynomials that are orthonormal over the given x values, one degree at a time, and adds
// the projection of y on each to the fit. No system of equations is solved. The fit is tracked
// twice, as values at the points for the residuals and as power coefficients for the caller.
void CInterpolate::OneDPolynomialFit(const ValueArray& arX, const ValueArray& arY,
                                     std::int32_t anFitOrder, ValueArray& arCoeffs,
                                     double& arStdDev) const {
    constexpr const char* kSource = "CInterpolate.OneDPolynomialFit";
    // Cleared first, so a fit that raises leaves 0 here while arCoeffs keeps its former content
    // until the coefficients are complete.
    arStdDev = 0.0;
    const std::int64_t lower = arX.LBound();
    // The range comes from arX alone, and arY is read over the same indices. Widening to 64 bits
    // keeps the count and the number of terms from overflowing.
    const std::int64_t count = arX.UBound() - lower + 1;
    const std::int64_t terms = static_cast<std::int64_t>(anFitOrder) + 1;
    // An order of 0 is allowed and fits a constant; a negative order leaves no term and is refused
    // before the cast to an unsigned size.
    if (terms < 1) {
        Raise(kErrSubscript, kSource);
    }
    const std::vector<double> x = ReadRange(arX, lower, count);
    const std::vector<double> y = ReadRange(arY, lower, count);
    const auto n = static_cast<std::size_t>(count);
    const auto m = static_cast<std::size_t>(terms);
    // The first polynomial is the constant 1 / sqrt(N), whose squares sum to 1 over the points:
    // for 4 points it is 0.5, and 4 * 0.25 = 1.
    const double rootN = Sqrt(static_cast<double>(count), kSource);

    // Per point: q the current orthonormal polynomial, p the previous one, f the fit.
    // Per power (index 1 to M): b and a the power coefficients of the current and
    // previous polynomial, c those of the fit.
    std::vector<double> q(n, Div(1.0, rootN, kSource));
    // Starting from zeros removes the previous-polynomial term from the first recurrence step,
    // where no such polynomial exists yet.
    std::vector<double> p(n, 0.0);
    std::vector<double> f(n, 0.0);
    std::vector<double> b(m + 1, 0.0);
    std::vector<double> a(m + 1, 0.0);
    std::vector<double> c(m + 1, 0.0);

    // Projections of x and y on the current polynomial.
    auto project = [&](double& alpha, double& s) {
        // alpha is the mean of x weighted by q squared, and s the share of q in y. For x = 1, 2,
        // 3, 4 and y = 0, 5, 15, 80 with q = 0.5, alpha is 2.5 and s is 50.
        alpha = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            alpha = Checked(alpha + Checked(Pow(q[i], 2, kSource) * x[i], kSource), kSource);
        }
        s = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            s = Checked(s + Checked(y[i] * q[i], kSource), kSource);
        }
    };

    // The constant term.
    double gamma = rootN;
    double alpha = 0.0;
    double s = 0.0;
    project(alpha, s);
    // Continuing those numbers, b[1] = 1 / 2 and c[1] = 50 * 0.5 = 25, the mean of y, which is
    // also the fitted value at every point so far.
    b[1] = Div(1.0, gamma, kSource);
    c[1] = Checked(s * b[1], kSource);
    for (std::size_t i = 0; i < n; ++i) {
        f[i] = Checked(s * q[i], kSource);
    }

    // One stage per further power: the three-term recurrence, normalised.
    for (std::size_t k = 2; k <= m; ++k) {
        // Both values belong to the stage before and must be saved here: gamma and alpha are
        // overwritten below, while the coefficient update still needs the old ones.
        const double beta = gamma;
        const double alphaPrevious = alpha;
        double sum = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            // The old value is kept so that it can become the previous polynomial once q[i] has
            // been overwritten.
            const double t = q[i];
            q[i] = Checked(Checked(Checked(x[i] - alphaPrevious, kSource) * q[i], kSource) -
                               Checked(beta * p[i], kSource),
                           kSource);
            p[i] = t;
            sum = Checked(sum + Pow(q[i], 2, kSource), kSource);
        }
        // This is the length of the new polynomial. If there are fewer distinct x values than k,
        // such as two for a parabola, the polynomial vanishes at every point and, rounding aside,
        // gamma is 0 as the divisor below.
        gamma = Sqrt(sum, kSource);
        for (std::size_t i = 0; i < n; ++i) {
            q[i] = Div(q[i], gamma, kSource);
        }
        // Must follow the normalisation, since s is a projection only on a polynomial of length 1.
        project(alpha, s);
        // Runs downwards because multiplying by x moves each coefficient up one power, so b[j]
        // needs b[j - 1] as it was before this stage. In the example the second stage has gamma =
        // sqrt(1.25), and b becomes about -1.118 and 0.447.
        for (std::size_t j = k; j >= 1; --j) {
            const double t = b[j];
            const double lowerPower = j > 1 ? b[j - 1] : 0.0;
            b[j] =
                Div(Checked(Checked(lowerPower - Checked(alphaPrevious * b[j], kSource), kSource) -
                                Checked(beta * a[j], kSource),
                            kSource),
                    gamma, kSource);
            a[j] = t;
        }
        for (std::size_t i = 0; i < n; ++i) {
            f[i] = Checked(Checked(s * q[i], kSource) + f[i], kSource);
        }
        for (std::size_t j = 1; j <= m; ++j) {
            c[j] = Checked(Checked(s * b[j], kSource) + c[j], kSource);
        }
    }

    // Element j belongs to the power j - 1, as OneDPolynomialInterpolate expects. Building the
    // array locally keeps a half-filled result from reaching the caller.
    ValueArray coeffs = ValueArray::OneD(1, static_cast<std::int32_t>(terms));
    for (std::size_t j = 1; j <= m; ++j) {
        coeffs(static_cast<std::int32_t>(j)) = c[j];
    }
    arCoeffs = std::move(coeffs);

    // Residuals use the fitted values gathered along the way, not the power coefficients evaluated
    // again.
    double squares = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        squares = Checked(squares + Pow(Checked(f[i] - y[i], kSource), 2, kSource), kSource);
    }
    // A single point makes the divisor 0; arCoeffs has already been assigned by then.
    arStdDev = Sqrt(Div(squares, static_cast<double>(count - 1), kSource), kSource);
}

void CInterpolate::OneDPolynomialFit(const ValueArray& arX, const ValueArray& arY,
                                     std::int32_t anFitOrder, ValueArray& arCoeffs) const {
    // The deviation is still calculated and then dropped, so an error raised while forming it
    // reaches this caller too.
    double ignored = 0.0;
    OneDPolynomialFit(arX, arY, anFitOrder, arCoeffs, ignored);
}

// Sums coefficient times power from index 1 upwards, whatever the lower bound of the array; an
// upper bound below 1 gives 0. Coefficients (-37.5, 25) at 2.5 give -37.5 + 62.5 = 25.
double CInterpolate::OneDPolynomialInterpolate(double arX, const ValueArray& arCoeffs) const {
    constexpr const char* kSource = "CInterpolate.OneDPolynomialInterpolate";
    double sum = 0.0;
    for (std::int64_t j = 1; j <= arCoeffs.UBound(); ++j) {
        const double term = Checked(Pow(arX, static_cast<double>(j - 1), kSource) *
                                        arCoeffs(static_cast<std::int32_t>(j)).ToDouble(),
                                    kSource);
        sum = Checked(sum + term, kSource);
    }
    return sum;
}

// Gathers sums of powers over all points, sets up one equation per term from them, solves the
// system by elimination and finally measures the residual with TwoDPolynomialInterpolate.
// arRMSDeviation is written last and keeps its former value if an earlier step raises.
void CInterpolate::TwoDPolynomialFit(const ValueArray& arXData, const ValueArray& arYData,
                                     const ValueArray& arZData, std::int32_t anFitOrder,
                                     ValueArray& arCoeffs, double& arRMSDeviation) const {
    constexpr const char* kSource = "CInterpolate.TwoDPolynomialFit";
    // Refused before the cast, which would turn a negative order into a huge unsigned size.
    if (anFitOrder < 0) {
        Raise(kErrSubscript, kSource);
    }
    const auto order = static_cast<std::size_t>(anFitOrder);
    // The upper bound of arXData sets the number of points for all three arrays, and reading
    // starts at index 0 whatever their lower bounds are.
    const std::int64_t count = static_cast<std::int64_t>(arXData.UBound()) + 1;
    const std::vector<double> xs = ReadRange(arXData, 0, count);
    const std::vector<double> ys = ReadRange(arYData, 0, count);
    const std::vector<double> zs = ReadRange(arZData, 0, count);

    // Power sums S(a, b) = sum x^b y^a for a + b <= 2n and R(a, b) = sum z x^b y^a for
    // a + b <= n, a the power of y.
    const std::size_t sumSize = 2 * order + 1;
    // Stored as full squares for simple indexing, though just the part with a + b within the limit
    // is filled. For order 3 that is 28 of 49 elements in S.
    std::vector<double> sSums(sumSize * sumSize, 0.0);
    std::vector<double> rSums((order + 1) * (order + 1), 0.0);
    auto sAt = [&](std::size_t a, std::size_t b) -> double& { return sSums[a * sumSize + b]; };
    auto rAt = [&](std::size_t a, std::size_t b) -> double& { return rSums[a * (order + 1) + b]; };
    // The sums for a = b = 0 are completed here, and the loops below leave them alone. They are
    // all that an order of 0 needs.
    sAt(0, 0) = static_cast<double>(count);
    for (double z : zs) {
        rAt(0, 0) = Checked(rAt(0, 0) + z, kSource);
    }
    if (order > 0) {
        std::vector<double> powers(sumSize, 1.0);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const double z = zs[i];
            // The vector is reused from point to point, and the rows of the point before have
            // multiplied this element by its y.
            powers[0] = 1.0;
            for (std::size_t b = 1; b <= 2 * order; ++b) {
                powers[b] = Checked(powers[b - 1] * xs[i], kSource);
                sAt(0, b) = Checked(sAt(0, b) + powers[b], kSource);
                if (b <= order) {
                    rAt(0, b) = Checked(rAt(0, b) + Checked(z * powers[b], kSource), kSource);
                }
            }
            // Each pass multiplies by y once more, turning powers[b] into x^b y^a. For order 1, x
            // = 2 and y = 3, the vector 1, 2, 4 becomes 3, 6 and then 9. The range shrinks with
            // each pass, so elements left behind with a lower power of y are not read again.
            for (std::size_t a = 1; a <= 2 * order; ++a) {
                for (std::size_t b = 0; b <= 2 * order - a; ++b) {
                    powers[b] = Checked(powers[b] * ys[i], kSource);
                    sAt(a, b) = Checked(sAt(a, b) + powers[b], kSource);
                }
                if (a <= order) {
                    for (std::size_t b = 0; b <= order - a; ++b) {
                        rAt(a, b) = Checked(rAt(a, b) + Checked(z * powers[b], kSource), kSource);
                    }
                }
            }
        }
    }

    // Terms in order: p (power of y) from 0 to n, within it q (power of x) from 0 to n - p.
    std::vector<std::pair<std::size_t, std::size_t>> termPowers;
    for (std::size_t p = 0; p <= order; ++p) {
        for (std::size_t q = 0; q <= order - p; ++q) {
            termPowers.emplace_back(p, q);
        }
    }
    // The order n gives (n + 1)(n + 2) / 2 terms, 10 for a cubic. Their sequence fixes both the
    // rows and the columns of the system.
    const std::size_t terms = termPowers.size();
    std::vector<double> solution(terms, 0.0);

    if (order == 0) {
        // A constant fit is the mean of z, so no system is built.
        solution[0] = Div(rAt(0, 0), sAt(0, 0), kSource);
    } else {
        // Normal equations with the right-hand side in the last column.
        const std::size_t width = terms + 1;
        std::vector<double> g(terms * width, 0.0);
        auto gAt = [&](std::size_t row, std::size_t col) -> double& {
            return g[row * width + col];
        };
        for (std::size_t t = 0; t < terms; ++t) {
            const auto [p, q] = termPowers[t];
            for (std::size_t u = 0; u < terms; ++u) {
                const auto [pu, qu] = termPowers[u];
                // The product of two terms adds their powers, which is why the sums run to twice
                // the order: for a cubic, y x^2 times x^3 needs S(1, 5).
                gAt(t, u) = sAt(p + pu, q + qu);
            }
            gAt(t, terms) = rAt(p, q);
        }

        // Elimination with partial pivoting; only a strictly larger element moves a row.
        std::vector<double> factor(terms, 0.0);
        for (std::size_t k = 0; k + 1 < terms; ++k) {
            // Taking the largest element as divisor keeps the factors at 1 or below in size and so
            // limits the growth of rounding errors.
            std::size_t pivot = k;
            for (std::size_t i = k + 1; i < terms; ++i) {
                if (std::fabs(gAt(i, k)) > std::fabs(gAt(pivot, k))) {
                    pivot = i;
                }
            }
            if (pivot != k) {
                // Columns left of k are finished and not read again, so the exchange starts at k;
                // it includes the right-hand side in the last column.
                for (std::size_t j = k; j <= terms; ++j) {
                    std::swap(gAt(k, j), gAt(pivot, j));
                }
            }
            for (std::size_t i = k + 1; i < terms; ++i) {
                // The factor carries the minus sign, so the update below adds. Points that cannot
                // determine all terms, such as points that share one x, lead to a zero pivot,
                // rounding aside.
                factor[i] = Div(-gAt(i, k), gAt(k, k), kSource);
            }
            // Starts after column k, whose elements below the diagonal keep their old values; back
            // substitution reads only the diagonal and what lies right of it.
            for (std::size_t j = k + 1; j <= terms; ++j) {
                for (std::size_t i = k + 1; i < terms; ++i) {
                    gAt(i, j) =
                        Checked(Checked(gAt(k, j) * factor[i], kSource) + gAt(i, j), kSource);
                }
            }
        }

        // Back substitution.
        solution[terms - 1] = Div(gAt(terms - 1, terms), gAt(terms - 1, terms - 1), kSource);
        // The test comes before the decrement, so the rows run from terms - 2 down to 0 and the
        // unsigned counter does not wrap inside the body. Each row needs the solutions of all rows
        // below it.
        for (std::size_t row = terms - 1; row-- > 0;) {
            double sum = 0.0;
            for (std::size_t col = row + 1; col < terms; ++col) {
                sum = Checked(sum + Checked(gAt(row, col) * solution[col], kSource), kSource);
            }
            solution[row] = Div(Checked(gAt(row, terms) - sum, kSource), gAt(row, row), kSource);
        }
    }

    ValueArray coeffs = ValueArray::TwoD(0, anFitOrder, 0, anFitOrder);
    // Elements whose powers add up to more than the order get no term, so they must hold 0
    // explicitly.
    for (Value& v : coeffs.Elements()) {
        v = 0.0;
    }
    for (std::size_t t = 0; t < terms; ++t) {
        coeffs(static_cast<std::int32_t>(termPowers[t].first),
               static_cast<std::int32_t>(termPowers[t].second)) = solution[t];
    }
    // Must come before the residuals, which are evaluated through arCoeffs. The points were copied
    // at the start, so this assignment cannot disturb them.
    arCoeffs = std::move(coeffs);

    // Root-mean-square residual over every point.
    double squares = 0.0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const double d =
            Checked(zs[i] - TwoDPolynomialInterpolate(xs[i], ys[i], arCoeffs), kSource);
        squares = Checked(squares + Pow(d, 2, kSource), kSource);
    }
    // The divisor is the number of points itself, unlike the count - 1 of the one-variable fit.
    arRMSDeviation = Pow(Div(squares, static_cast<double>(count), kSource), 0.5, kSource);
}

void CInterpolate::TwoDPolynomialFit(const ValueArray& arXData, const ValueArray& arYData,
                                     const ValueArray& arZData, std::int32_t anFitOrder,
                                     ValueArray& arCoeffs) const {
    // As in the one-variable form, the residual is still formed, and an error from it is not held
    // back.
    double ignored = 0.0;
    TwoDPolynomialFit(arXData, arYData, arZData, anFitOrder, arCoeffs, ignored);
}

double CInterpolate::TwoDPolynomialInterpolate(double arX, double arY,
                                               const ValueArray& arCoeffs) const {
    constexpr const char* kSource = "CInterpolate.TwoDPolynomialInterpolate";
    // One upper bound serves as the order for both indices, so the array must be square and start
    // at 0, as TwoDPolynomialFit leaves it.
    const std::int32_t order = arCoeffs.UBound(1);
    auto c = [&arCoeffs](std::size_t p, std::size_t q) {
        return arCoeffs(static_cast<std::int32_t>(p), static_cast<std::int32_t>(q)).ToDouble();
    };
    if (order == 0) {
        return c(0, 0);
    }
    // A negative upper bound is treated as order 0 here: both loops are skipped and c(0, 0) is
    // read.
    const std::size_t n = order > 0 ? static_cast<std::size_t>(order) : 0;

    // Powers x^q, then x^q y^p as p rises; the constant term is added last.
    std::vector<double> powers(n + 1, 1.0);
    double sum = 0.0;
    for (std::size_t q = 1; q <= n; ++q) {
        powers[q] = Checked(powers[q - 1] * arX, kSource);
        sum = Checked(sum + Checked(powers[q] * c(0, q), kSource), kSource);
    }
    // The running powers avoid calling Pow for each term. With x = 5, y = 2 and order 2, the
    // vector 1, 5, 25 becomes 2, 10 and then 4, matching the terms with p + q up to 2.
    for (std::size_t p = 1; p <= n; ++p) {
        for (std::size_t q = 0; q <= n - p; ++q) {
            powers[q] = Checked(powers[q] * arY, kSource);
            sum = Checked(sum + Checked(c(p, q) * powers[q], kSource), kSource);
        }
    }
    return Checked(sum + c(0, 0), kSource);
}

// Runs the public methods on fixed data and compares the results with known values. Names are
// added to those already in the list, and an error raised by a method is not caught here but ends
// the test.
void CInterpolate::SelfTest(std::vector<std::string>& failedTests) const {
    const double pi = 4.0 * std::atan(1.0);

    // A surface of cosines fitted by a cubic.
    {
        // Indices 0 to 120 hold the 11 by 11 grid of whole x and y values from -5 to 5.
        ValueArray x = ValueArray::OneD(0, 120);
        ValueArray y = ValueArray::OneD(0, 120);
        ValueArray z = ValueArray::OneD(0, 120);
        std::int32_t i = 0;
        for (int xi = -5; xi <= 5; ++xi) {
            for (int yi = -5; yi <= 5; ++yi) {
                x(i) = static_cast<double>(xi);
                y(i) = static_cast<double>(yi);
                // Both products begin with or contain pi before the division, so the division by
                // 10 is done in floating point and loses no fraction.
                z(i) = -std::cos(pi * 3 * xi / 10) * std::cos(yi * pi / 10);
                ++i;
            }
        }
        ValueArray coeffs;
        TwoDPolynomialFit(x, y, z, 3, coeffs);
        // The point lies off the grid, and the expected value is that of the fitted cubic, not of
        // the surface, which is about -0.39 there.
        if (!RelativelyEqual(TwoDPolynomialInterpolate(1.1, 2.2, coeffs), -0.00590613907411203)) {
            failedTests.push_back("TwoD");
        }
    }

    // Linear interpolation in a rising and a falling table.
    {
        // Equals demands identical doubles, Within allows an absolute difference below 1e-7, and
        // About leaves the decision to NumbersAreEqual.
        enum class Compare { Equals, About, Within };
        struct Case {
            bool rising;
            EOutOfBoundsBehaviour behaviour;
            double x;
            double expected;
            Compare compare;
        };
        using E = EOutOfBoundsBehaviour;
        const E extrapolate = E::eInterpExtrapolate;
        const E clip = E::eInterpClip;
        const Case cases[] = {
            {true, extrapolate, 1, 2.2, Compare::Equals},
            {true, extrapolate, 2, 10.5, Compare::Equals},
            {true, extrapolate, 3, 30.5, Compare::Equals},
            {true, extrapolate, 2.5, 20.5, Compare::Equals},
            {true, extrapolate, 0, -6.1, Compare::About},
            {true, extrapolate, -1, -14.4, Compare::Within},
            {true, extrapolate, 4, 50.5, Compare::Within},
            {true, clip, -1, 2.2, Compare::Equals},
            {true, clip, 4, 30.5, Compare::Equals},
            {false, extrapolate, 1, 30.5, Compare::Equals},
            {false, extrapolate, 2, 10.5, Compare::Equals},
            {false, extrapolate, 3, 2.2, Compare::Equals},
            {false, extrapolate, 2.5, 6.35, Compare::About},
            {false, extrapolate, 0, 50.5, Compare::About},
            {false, extrapolate, -1, 70.5, Compare::About},
            {false, extrapolate, 4, -6.1, Compare::About},
            {false, clip, -1, 30.5, Compare::About},
            {false, clip, 4, 2.2, Compare::About},
        };
        // Both tables share the same y values, so reversing x mirrors the results: 0 extrapolates
        // to -6.1 in the rising table and to 50.5 in the falling one.
        const ValueArray risingX = ValueArray::FromDoubles({1, 2, 3});
        const ValueArray fallingX = ValueArray::FromDoubles({3, 2, 1});
        const ValueArray yValues = ValueArray::FromDoubles({2.2, 10.5, 30.5});
        const CMathUtils utils;
        for (const Case& c : cases) {
            const double got =
                OneDLinearInterpolate(c.behaviour, c.rising ? risingX : fallingX, yValues, c.x);
            bool ok = false;
            switch (c.compare) {
                case Compare::Equals:
                    ok = ExactlyEqual(got, c.expected);
                    break;
                case Compare::About:
                    ok = utils.NumbersAreEqual(got, c.expected, 4);
                    break;
                case Compare::Within:
                    ok = std::fabs(got - c.expected) < 0.0000001;
                    break;
            }
            if (!ok) {
                // The loop stops at the first mismatch, so this name is added at most once however
                // many cases would fail.
                failedTests.push_back("OneDLinearInterpolate");
                break;
            }
        }
    }

    // A parabola through four points, once for each index base.
    for (std::int32_t lower : {0, 1}) {
        // The base changes where the points are stored, not the fit: the coefficients start at
        // index 1 both times and the value at 2.5 stays 6.25. Each base reports its own failure,
        // so the name can appear twice.
        const ValueArray x = ValueArray::FromDoubles({1, 2, 3, 4}, lower);
        const ValueArray y = ValueArray::FromDoubles({0, 5, 15, 80}, lower);
        ValueArray coeffs;
        OneDPolynomialFit(x, y, 2, coeffs);
        if (!RelativelyEqual(OneDPolynomialInterpolate(2.5, coeffs), 6.25)) {
            failedTests.push_back("OneDFit");
        }
    }
}

}  // namespace halvo
