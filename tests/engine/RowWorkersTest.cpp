// Rows solved on workers leave the message, GeometryValid and the error that solving them
// one after another leaves, whichever row finishes first.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Error.h"
#include "RowWorkers.h"

namespace {

using namespace engine;

// What one row does: after a pause, steps that assign the message, write the geometry's
// validity, and then either succeed, fail or raise.
struct RowScript {
    int pauseMs = 0;
    std::vector<std::string> messages;
    std::vector<bool> validity;
    enum class End { Solved, Fails, Raises } end = End::Solved;
};

using End = RowScript::End;

struct OrderCase {
    const char* name;
    std::vector<RowScript> rows;
    bool solved;
    std::string message;
    bool geometryValid;
    std::int32_t error;  // 0: none raised
    int lastRowRun;      // the last row that one thread alone reaches
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

struct Outcome {
    bool solved = false;
    std::string message;
    bool geometryValid = false;
    std::int32_t error = 0;
};

Outcome RunRows(const std::vector<RowScript>& rows, int workers, std::vector<int>& ran) {
    SetCalculationWorkers(workers);
    Setup.GeometryValid = true;
    std::vector<std::atomic<bool>> started(rows.size());
    auto solveRow = [&](int position, std::string& message) {
        const RowScript& row = rows[static_cast<std::size_t>(position)];
        started[static_cast<std::size_t>(position)] = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(row.pauseMs));
        for (const std::string& text : row.messages) {
            message = text;
        }
        for (bool valid : row.validity) {
            SetGeometryValid(valid);
        }
        if (row.end == End::Raises) {
            halvo::Raise(halvo::kErrDivisionByZero, "row " + std::to_string(position));
        }
        return row.end == End::Solved;
    };
    Outcome outcome;
    outcome.message = "before";
    try {
        outcome.solved = SolveRowsInOrder(static_cast<int>(rows.size()), solveRow, outcome.message);
    } catch (const halvo::Error& error) {
        outcome.error = error.Number();
        outcome.message += " | raised by " + error.Source();
    }
    outcome.geometryValid = Setup.GeometryValid;
    SetCalculationWorkers(0);
    for (std::size_t i = 0; i < started.size(); ++i) {
        if (started[i]) {
            ran.push_back(static_cast<int>(i));
        }
    }
    return outcome;
}

class SolveRowsInOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(SolveRowsInOrderTest, EndsAsOneThreadAloneEnds) {
    const OrderCase& c = GetParam();
    for (int workers : {1, 2, kMaxCalculationWorkers}) {
        SCOPED_TRACE("workers " + std::to_string(workers));
        std::vector<int> ran;
        const Outcome outcome = RunRows(c.rows, workers, ran);
        EXPECT_EQ(outcome.solved, c.solved);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.geometryValid, c.geometryValid);
        EXPECT_EQ(outcome.error, c.error);
        // Every row up to the first failure runs, on any number of workers.
        for (int row = 0; row <= c.lastRowRun; ++row) {
            EXPECT_NE(std::find(ran.begin(), ran.end(), row), ran.end()) << "row " << row;
        }
        if (workers == 1) {
            EXPECT_EQ(ran.back(), c.lastRowRun);
        }
    }
}

const RowScript kQuiet{};

INSTANTIATE_TEST_SUITE_P(
    Cases, SolveRowsInOrderTest,
    testing::Values(
        OrderCase{"NothingWrittenLeavesTheRecordsAsTheyWere",
                  {kQuiet, kQuiet, kQuiet},
                  true,
                  "before",
                  true,
                  0,
                  2},
        OrderCase{"TheLastRowToAssignGivesTheMessage",
                  {{0, {"a", "b"}, {}, End::Solved}, {20, {"c"}, {}, End::Solved}, kQuiet},
                  true,
                  "c",
                  true,
                  0,
                  2},
        OrderCase{"TheLastRowToWriteGivesTheValidity",
                  {{0, {}, {true, false}, End::Solved},
                   {30, {}, {true}, End::Solved},
                   {0, {}, {false}, End::Solved},
                   kQuiet},
                  true,
                  "before",
                  false,
                  0,
                  3},
        OrderCase{"AnEarlierSlowFailureWinsOverALaterQuickOne",
                  {kQuiet,
                   {40, {"slow"}, {false}, End::Fails},
                   kQuiet,
                   {0, {"quick"}, {true}, End::Fails}},
                  false,
                  "slow",
                  false,
                  0,
                  1},
        OrderCase{"AnErrorOfAnEarlierRowWinsOverALaterFailure",
                  {{0, {"named"}, {}, End::Solved},
                   {40, {}, {}, End::Raises},
                   {0, {"later"}, {false}, End::Fails}},
                  false,
                  "named | raised by row 1",
                  true,
                  halvo::kErrDivisionByZero,
                  1},
        OrderCase{"AFailureOfAnEarlierRowWinsOverALaterError",
                  {{30, {"first"}, {false}, End::Fails}, {0, {}, {}, End::Raises}, kQuiet},
                  false,
                  "first",
                  false,
                  0,
                  0},
        OrderCase{"TheRaisingRowsOwnMessageStands",
                  {{0, {"a"}, {}, End::Solved}, {10, {"own"}, {false}, End::Raises}, kQuiet},
                  false,
                  "own | raised by row 1",
                  false,
                  halvo::kErrDivisionByZero,
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalculationWorkersTest, AutomaticCountIsTheHardwaresAtMostEight) {
    SetCalculationWorkers(0);
    EXPECT_GE(CalculationWorkers(), 1);
    EXPECT_LE(CalculationWorkers(), kMaxCalculationWorkers);
    SetCalculationWorkers(1);
    EXPECT_EQ(CalculationWorkers(), 1);
    SetCalculationWorkers(64);
    EXPECT_EQ(CalculationWorkers(), kMaxCalculationWorkers);
    SetCalculationWorkers(0);
}

}  // namespace
