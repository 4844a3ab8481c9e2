#include "SuspvarExport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "CFileStream.h"
#include "CInterpolate.h"
#include "CMathUtils.h"
#include "CheckedMath.h"
#include "Error.h"
#include "NumberText.h"
#include "RowWorkers.h"
#include "SGlobals.h"

namespace views {

using namespace engine;

namespace {

inline constexpr std::int32_t kSignificantDigits = 7;
inline constexpr std::int32_t kPages = 12;
inline constexpr std::int32_t kHand = 8;
// Channels of pages 2 to 12; page 1 is the wheel-centre height.
inline constexpr std::int32_t kPageChannels[kPages + 1] = {
    0,
    0,
    chSpringVelocityRatio,
    chCamberAngle,
    chAntiDiveAngle,
    chAntiSquatAngle,
    chAntiDiveAngle,
    chAntiSquatAngle,
    chAntiRollSwingAxleAngle,
    chCasterOffset,
    chKingpinOffset,
    chARBRatio,
    chARBRotation,
};

// The cells of the pages from which a helper fills its share faster than the calling
// thread fills them alone, from fresh type 6 batches of the pushrod corner on an 8-core
// machine, the pages' time in ms: 625 states 0.53-0.72 alone, 0.37-0.41 with one helper,
// 0.41-0.44 with two; 2,401 states 1.3-1.9 alone, 0.70-0.81 with three helpers,
// 0.75-0.87 with seven. The crew's threads are already started by a sweep of that size.
inline constexpr std::int32_t kCellsPerWorker = 3600;

double Channel(const TSuspState& state, std::int32_t channel) {
    return state.ChannelValues(channel).ToDouble();
}

halvo::CInterpolate MakeInterpolator() {
    halvo::CInterpolate made;
    made.SetMoUtils(std::make_shared<halvo::CMathUtils>());
    return made;
}

// Fills one page of a 2.2 layout: cell (w, r) is the quantity of rack row r + 1
// interpolated at strut length L(w), times the factor; the axes go into row and column 0,
// and every cell is rounded.
template <typename Quantity>
void FillSweepTable(const SuspvarAxis& axis, double factor, Quantity quantity, std::int32_t page,
                    halvo::NumberTable& table) {
    const std::int32_t nW = Setup.NumWheelPoints;
    const std::int32_t nR = Setup.NumRackPoints;
    if (nW < 0 || nR < 0) {
        return;
    }
    auto at = [&table, page](std::int32_t w, std::int32_t r) -> double& {
        return table(w, r, page);
    };
    const halvo::CInterpolate interpolator = MakeInterpolator();
    // A cell is rounded as it is written, the axes after them. Each keeps to a few scales
    // of its own: rounded apart, they do not take each other's powers of ten in turn.
    SignificantRounding cellRound(kSignificantDigits);
    // One rack row's values, read once for all its strut lengths.
    std::vector<double> y(static_cast<std::size_t>(nW));
    for (std::int32_t r = 1; r <= nR; ++r) {
        const TRackRow& row = Susp.Rack(r + 1);
        for (std::int32_t w = 1; w <= nW; ++w) {
            y[static_cast<std::size_t>(w - 1)] = quantity(row.Wheel(w + 1));
        }
        const std::vector<double>& x = axis.rows[static_cast<std::size_t>(r - 1)];
        const std::vector<halvo::CInterpolate::Place>& places =
            axis.places[static_cast<std::size_t>(r - 1)];
        for (std::int32_t w = 1; w <= nW; ++w) {
            const auto i = static_cast<std::size_t>(w - 1);
            at(w, r) = cellRound(factor * interpolator.OneDLinearInterpolate(
                                              halvo::EOutOfBoundsBehaviour::eInterpExtrapolate, x,
                                              y, axis.lengths.at(i), places[i]));
        }
        at(0, r) = Channel(row.Wheel(Setup.StaticWheelIdx), chRackTravel);
    }
    // Without rack rows the axis column keeps its values, as the corner always does.
    for (std::int32_t w = 1; w <= nW && nR > 0; ++w) {
        at(w, 0) = axis.lengths.at(static_cast<std::size_t>(w - 1));
    }
    SignificantRounding axisRound(kSignificantDigits);
    for (std::int32_t w = 0; w <= nW; ++w) {
        at(w, 0) = axisRound(at(w, 0));
    }
    for (std::int32_t r = 1; r <= nR; ++r) {
        at(0, r) = axisRound(at(0, r));
    }
}

// Runs a writer, raising its failures again under its own name.
template <typename Writer>
bool Guarded(const char* source, Writer writer) {
    try {
        return writer();
    } catch (const halvo::Error& e) {
        throw halvo::Error(e.Number(), source, e.Description());
    }
}

void AddHeaderFields(halvo::CFileStream& stream, std::int32_t steeringType) {
    stream.AddField("DESCRIPTION", halvo::Value(std::string()));
    stream.AddField("FILEPATH", halvo::Value(std::string()));
    stream.AddField("HAND", halvo::Value(kHand));
    stream.AddField("STEERING GEOMETRY TYPE", halvo::Value(steeringType));
}

}  // namespace

double SignificantRounding::operator()(double value) {
    if (halvo::ExactlyEqual(value, 0.0)) {
        return 0.0;
    }
    const double size = std::fabs(value);
    // Well inside the decade of the last scale the logarithm gives that scale again: its
    // error is far below the margin kept from the decade's ends.
    if (!(size > low_ && size < high_)) {
        const double magnitude = std::log(size) / std::log(10.0);
        const double decimals = -std::floor(magnitude + 1.0 - static_cast<double>(digits_));
        if (!(decimals == decimals_)) {
            decimals_ = decimals;
            if (decimals > 0.0) {
                // 10^d leaves the double range for the tiniest values: scale in two steps.
                first_ = std::pow(10.0, std::fmin(decimals, 300.0));
                second_ = std::pow(10.0, decimals - std::fmin(decimals, 300.0));
            } else {
                step_ = std::pow(10.0, -decimals);
            }
            // The decade whose values all have this scale: 10^e to 10^(e + 1), e the place
            // of the first digit, less a relative margin of 1e-9 at each end.
            const double first = static_cast<double>(digits_) - 1.0 - decimals;
            if (first > -300.0 && first < 300.0) {
                low_ = std::pow(10.0, first) * (1.0 + kDecadeMargin);
                high_ = std::pow(10.0, first + 1.0) * (1.0 - kDecadeMargin);
            } else {
                low_ = std::numeric_limits<double>::infinity();
                high_ = 0.0;
            }
        }
    }
    double rounded = 0.0;
    if (decimals_ > 0.0) {
        rounded = std::nearbyint(value * first_ * second_) / second_ / first_;
    } else {
        rounded = std::nearbyint(value / step_) * step_;
    }
    return halvo::Checked(rounded, "MExport.RoundSignificant");
}

double RoundSignificant(double value, std::int32_t digits) {
    return SignificantRounding(digits)(value);
}

std::vector<double> SuspvarStrutLengths() {
    std::vector<double> lengths;
    const TRackRow& row = Susp.Rack(Setup.StaticRackIdx);
    for (std::int32_t w = 1; w <= Setup.NumWheelPoints; ++w) {
        lengths.push_back(Channel(row.Wheel(w + 1), chSpringLength));
    }
    return lengths;
}

SuspvarAxis PlaceSuspvarAxis(const std::vector<double>& strutLengths) {
    const std::int32_t nW = Setup.NumWheelPoints;
    const std::int32_t nR = Setup.NumRackPoints;
    const halvo::CInterpolate interpolator = MakeInterpolator();
    SuspvarAxis axis;
    axis.lengths = strutLengths;
    for (std::int32_t r = 1; r <= nR && nW >= 0; ++r) {
        const TRackRow& row = Susp.Rack(r + 1);
        std::vector<double>& x = axis.rows.emplace_back(static_cast<std::size_t>(nW));
        for (std::int32_t w = 1; w <= nW; ++w) {
            x[static_cast<std::size_t>(w - 1)] = Channel(row.Wheel(w + 1), chSpringLength);
        }
        // A row of fewer than two states has no segment to find: it is read as a constant.
        std::vector<halvo::CInterpolate::Place>& places =
            axis.places.emplace_back(static_cast<std::size_t>(nW));
        for (std::int32_t w = 1; w <= nW && nW >= 2; ++w) {
            places[static_cast<std::size_t>(w - 1)] =
                interpolator.Locate(x, strutLengths.at(static_cast<std::size_t>(w - 1)));
        }
    }
    return axis;
}

void SuspvarDataTable(std::int32_t channel, std::int32_t page, const SuspvarAxis& axis,
                      halvo::NumberTable& table, bool firstPage) {
    if (page < 1) {
        halvo::Raise(halvo::kErrSubscript, "MExport.SuspvarDataTable");
    }
    // The wheel-centre height on the first page, the page's channel on the others.
    auto quantity = [channel, firstPage](const TSuspState& state) {
        return firstPage ? static_cast<double>(state.Points(ptWC).Z) : Channel(state, channel);
    };
    FillSweepTable(axis, 1.0, quantity, page, table);
}

void SuspvarDataPages(const SuspvarAxis& axis, halvo::NumberTable& pages) {
    const std::int32_t nW = Setup.NumWheelPoints;
    const std::int32_t nR = Setup.NumRackPoints;
    // A state is made at its first use: every state the pages read is made here, on this
    // thread, so that the workers only read the store.
    for (std::int32_t r = 1; r <= nR; ++r) {
        TRackRow& row = Susp.Rack(r + 1);
        (void)row.Wheel(Setup.StaticWheelIdx);
        for (std::int32_t w = 1; w <= nW; ++w) {
            (void)row.Wheel(w + 1);
        }
    }
    // The pages are independent of each other and each worker fills whole pages: the table
    // is the same on any number of workers.
    const std::int32_t cells = kPages * std::max(nW, 0) * std::max(nR, 0);
    RunTasks(kPages, TaskWorkers(kPages, cells, kCellsPerWorker), [&axis, &pages](int task) {
        const std::int32_t page = task + 1;
        SuspvarDataTable(kPageChannels[page], page, axis, pages, page == 1);
    });
}

void SuspvarSteeringTable(const SuspvarAxis& axis, halvo::NumberTable& table) {
    // The sign is read from the first two rack rows, solved or not: the store always has
    // them, and an unsolved row reads as zeros.
    const double factor =
        Channel(Susp.Rack(3).Wheel(2), chSteerAngle) < Channel(Susp.Rack(2).Wheel(2), chSteerAngle)
            ? 1.0
            : -1.0;
    auto quantity = [](const TSuspState& state) { return Channel(state, chSteerAngle); };
    FillSweepTable(axis, factor, quantity, 1, table);
}

bool ExportSUSPVAR1_1(const std::string& outputPath) {
    return Guarded("MExport.ExportSUSPVAR1_1", [&outputPath] {
        const std::int32_t nW = Setup.NumWheelPoints;
        const std::int32_t nR = Setup.NumRackPoints;
        static constexpr std::int32_t kColumns[] = {
            chSpringLength,   chSpringVelocityRatio, chCamberAngle,    chAntiDiveAngle,
            chAntiSquatAngle, chAntiDiveAngle,       chAntiSquatAngle, chAntiRollSwingAxleAngle};
        halvo::ValueArray suspvar = halvo::ValueArray::TwoD(0, nW - 1, 0, 7);
        const TRackRow& staticRow = Susp.Rack(Setup.StaticRackIdx);
        for (std::int32_t i = 0; i < nW; ++i) {
            for (std::int32_t c = 0; c < 8; ++c) {
                suspvar(i, c) = Channel(staticRow.Wheel(i + 2), kColumns[c]);
            }
        }
        halvo::ValueArray steering = halvo::ValueArray::TwoD(0, nR - 1, 0, 1);
        for (std::int32_t j = 0; j < nR; ++j) {
            const TSuspState& state = Susp.Rack(j + 2).Wheel(Setup.StaticWheelIdx);
            steering(j, 0) = halvo::Format(Channel(state, chRackTravel), "0.000");
            steering(j, 1) = halvo::Format(-Channel(state, chSteerAngle), "0.000");
        }

        halvo::CFileStream stream;
        stream.Initialise("SUSPVAR 1.1");
        AddHeaderFields(stream, 2);
        bool added = stream.AddTable2d("SUSPVAR TABLE", halvo::Value(std::move(suspvar)));
        added = stream.AddTable2d("STEERING TABLE", halvo::Value(std::move(steering))) && added;
        // A table that could not be built leaves the file at the path as it was.
        return added && stream.FileWrite(outputPath);
    });
}

bool ExportSUSPVAR2_1(const std::string& outputPath) {
    return Guarded("MExport.ExportSUSPVAR2_1", [&outputPath] {
        const std::int32_t nW = Setup.NumWheelPoints;
        const std::int32_t nR = Setup.NumRackPoints;
        const std::vector<double> strutLengths = SuspvarStrutLengths();
        const auto [shortest, longest] =
            std::minmax_element(strutLengths.begin(), strutLengths.end());
        if (shortest == strutLengths.end() || halvo::ExactlyEqual(*shortest, *longest)) {
            halvo::Raise(halvo::kErrInvalidCall, {}, kSuspvarNeedsSpring);
        }

        halvo::NumberTable pages(nW, nR, kPages);
        halvo::NumberTable steering(nW, nR);
        {
            // The axis goes once the tables are filled: the file is written without it.
            const SuspvarAxis axis = PlaceSuspvarAxis(strutLengths);
            SuspvarDataPages(axis, pages);
            SuspvarSteeringTable(axis, steering);
        }

        halvo::CFileStream stream;
        stream.Initialise("SUSPVAR 2.2");
        AddHeaderFields(stream, IsFrontSuspension() ? 2 : 0);
        const bool added = stream.AddTable2d("STEERING DATA TABLE", steering);
        stream.AddField("STRUT LENGTH COUNT", halvo::Value(nW));
        stream.AddField("RACK TRAVEL COUNT", halvo::Value(nR));
        stream.AddField("SUSPENSION DATA TYPE COUNT", halvo::Value(kPages));
        // A table that could not be built leaves the file at the path as it was; the pages
        // still show their own failure then. Otherwise they go to the file as their text is
        // made.
        if (!added) {
            (void)stream.AddTable3d("SUSPENSION DATA TABLES", pages);
            return false;
        }
        return stream.FileWriteWithTable3d(outputPath, "SUSPENSION DATA TABLES", pages);
    });
}

}  // namespace views
