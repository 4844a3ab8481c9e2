// Rows solved on workers leave the message, GeometryValid and the error that solving them
// one after another leaves, whichever row finishes first.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Error.h"
#include "RowWorkers.h"

namespace {

using namespace engine;

// What one row does: after a pause, steps that assign the message, write the geometry's
// validity, and then either succeed, fail or raise.
struct RowScript {
    // Slept before the first write, so that with several workers a lower row can be made to finish
    // after a higher one.
    int pauseMs = 0;
    std::vector<std::string> messages;
    std::vector<bool> validity;
    // Takes effect after the writes above, so a row that fails or raises has already left its
    // message and validity.
    enum class End { Solved, Fails, Raises } end = End::Solved;
};

using End = RowScript::End;

// A script for each row and what the caller should see. Every run starts from the message "before"
// and a valid geometry, so an expectation of those values stands for no write having got through.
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

// Runs a script's steps as a pass of the row at the position.
bool RunScript(const RowScript& script, int position, std::string& message) {
    std::this_thread::sleep_for(std::chrono::milliseconds(script.pauseMs));
    for (const std::string& text : script.messages) {
        message = text;
    }
    for (bool valid : script.validity) {
        SetGeometryValid(valid);
    }
    if (script.end == End::Raises) {
        // The position goes into the error's source, so the test can tell which row's error
        // reached the caller.
        halvo::Raise(halvo::kErrDivisionByZero, "row " + std::to_string(position));
    }
    return script.end == End::Solved;
}

// Sets the worker count and the starting records, runs the rows through SolveRowsInOrder and
// gathers the result. A raised error is folded into the outcome: its source is appended to the
// message as it stood at the catch, as in "named | raised by row 1". Positions are appended to
// ran, so the caller passes an empty one.
Outcome RunRows(const std::vector<RowScript>& rows, int workers, std::vector<int>& ran) {
    SetCalculationWorkers(workers);
    Setup.GeometryValid = true;
    std::vector<std::atomic<bool>> started(rows.size());
    auto solveRow = [&](int position, std::string& message) {
        // Marked on entry, so rows that go on to fail or raise count as run too.
        started[static_cast<std::size_t>(position)] = true;
        return RunScript(rows[static_cast<std::size_t>(position)], position, message);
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
    // 0 returns to the automatic count, so the setting does not carry over into other tests.
    SetCalculationWorkers(0);
    // Collected by position, not by starting time, so ran is ascending and its last entry is the
    // highest row run.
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
        // Only a single worker is sure to stop at the failing row; with more, later rows may have
        // started before the failure was known, and their results are dropped.
        if (workers == 1) {
            EXPECT_EQ(ran.back(), c.lastRowRun);
        }
    }
}

// Writes nothing and solves: a row that only takes up a place.
const RowScript kQuiet{};

// The pauses make a lower row finish last where the order matters. In
// AnEarlierSlowFailureWinsOverALaterQuickOne row 3 fails at once with "quick" while row 1 may
// still be in its 40 ms sleep, yet the outcome is "slow" and an invalid geometry, as one thread
// would stop at row 1. In AnErrorOfAnEarlierRowWinsOverALaterFailure the message is row 0's
// "named", since the raising row 1 assigned none, and row 2's false is dropped, so the geometry
// stays valid.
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

// Rows in two passes: the first passes of all rows in row order, then the second passes
// in the order given, whichever worker runs which row when.
struct TwoPassRow {
    RowScript first;
    RowScript second;
};

struct TwoPassCase {
    const char* name;
    std::vector<TwoPassRow> rows;
    // Row positions in the order their second passes are replayed; first passes go by ascending
    // position.
    std::vector<int> secondOrder;
    bool solved;
    std::string message;
    bool geometryValid;
    std::int32_t error;  // 0: none raised
};

void PrintTo(const TwoPassCase& c, std::ostream* os) { *os << c.name; }

class TwoPassTest : public testing::TestWithParam<TwoPassCase> {};

TEST_P(TwoPassTest, EndsAsAllFirstPassesAndThenAllSecondPassesInOrder) {
    const TwoPassCase& c = GetParam();
    for (int workers : {1, 2, kMaxCalculationWorkers}) {
        SCOPED_TRACE("workers " + std::to_string(workers));
        SetCalculationWorkers(workers);
        engine::Setup.GeometryValid = true;
        // Each row runs both of its passes in one go, on whichever worker takes it, but the writes
        // go into records.first and records.second. Nothing reaches outcome or Setup until the
        // replays below.
        const SolvedRows rows = SolveRows(
            static_cast<int>(c.rows.size()), 0, 0, [&c](int position, RowRecords& records) {
                const TwoPassRow& row = c.rows[static_cast<std::size_t>(position)];
                records.first.Record(
                    [&](std::string& message) { return RunScript(row.first, position, message); });
                records.second.Record(
                    [&](std::string& message) { return RunScript(row.second, position, message); });
            });
        Outcome outcome;
        outcome.message = "before";
        try {
            // A first pass that failed ends it here: && keeps the second passes from being
            // replayed, so their message and validity never show.
            outcome.solved = rows.ReplayFirstPasses(outcome.message) &&
                             rows.ReplaySecondPasses(c.secondOrder, outcome.message);
        } catch (const halvo::Error& error) {
            outcome.error = error.Number();
            outcome.message += " | raised by " + error.Source();
        }
        SetCalculationWorkers(0);
        EXPECT_EQ(outcome.solved, c.solved);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(engine::Setup.GeometryValid, c.geometryValid);
        EXPECT_EQ(outcome.error, c.error);
    }
}

// SecondPassesGoInTheOrderGiven shows the rule: with the order 2, 1, 0 row 2 assigns "two", row 1
// then fails with "one" and an invalid geometry, and row 0's "zero" is not replayed. In
// ALaterFirstPassFailureWinsOverAnEarlierSecondPassFailure row 1's first pass takes 40 ms to fail,
// possibly long after row 0's second pass, but still gives the message "first", and row 0's
// invalid geometry is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, TwoPassTest,
    testing::Values(TwoPassCase{"SecondPassesWriteAfterEveryFirstPass",
                                {{{0, {"a0"}, {}, End::Solved}, {30, {"b0"}, {false}, End::Solved}},
                                 {{0, {"a1"}, {true}, End::Solved}, {0, {}, {}, End::Solved}}},
                                {0, 1},
                                true,
                                "b0",
                                false,
                                0},
                    TwoPassCase{"ALaterFirstPassFailureWinsOverAnEarlierSecondPassFailure",
                                {{kQuiet, {0, {"second"}, {false}, End::Fails}},
                                 {{40, {"first"}, {}, End::Fails}, kQuiet}},
                                {0, 1},
                                false,
                                "first",
                                true,
                                0},
                    TwoPassCase{"SecondPassesGoInTheOrderGiven",
                                {{kQuiet, {0, {"zero"}, {true}, End::Fails}},
                                 {kQuiet, {30, {"one"}, {false}, End::Fails}},
                                 {kQuiet, {0, {"two"}, {}, End::Solved}}},
                                {2, 1, 0},
                                false,
                                "one",
                                false,
                                0},
                    TwoPassCase{"ASecondPassErrorIsRaisedWithItsRowsMessage",
                                {{{0, {"swept"}, {}, End::Solved}, {0, {"named"}, {}, End::Raises}},
                                 {{20, {"later"}, {false}, End::Solved}, kQuiet}},
                                {0, 1},
                                false,
                                "named | raised by row 0",
                                false,
                                halvo::kErrDivisionByZero}),
    [](const auto& info) { return std::string(info.param.name); });

// The lead row is taken before any other, so that others may wait for what it gives
// whatever the number of workers, one alone included; one worker then takes the rest in
// order.
TEST(SolveRowsTest, TheLeadRowIsTakenFirst) {
    for (int workers : {1, 2, kMaxCalculationWorkers}) {
        SCOPED_TRACE("workers " + std::to_string(workers));
        SetCalculationWorkers(workers);
        std::mutex mutex;
        std::vector<int> started;
        std::atomic<bool> leadDone{false};
        const SolvedRows rows = SolveRows(6, 3, 0, [&](int position, RowRecords& records) {
            {
                // Released before the wait below; held across it, the lock could keep the lead
                // from entering its own position, and the test would hang.
                const std::lock_guard<std::mutex> lock(mutex);
                started.push_back(position);
            }
            if (position == 3) {
                leadDone = true;
                leadDone.notify_all();
            } else {
                // Returns at once if the lead is done, otherwise sleeps until notified. With one
                // worker this would block for good if another row came before the lead.
                leadDone.wait(false);
            }
            records.first.Record([](std::string&) { return true; });
        });
        SetCalculationWorkers(0);
        std::string message;
        EXPECT_TRUE(rows.ReplayFirstPasses(message));
        ASSERT_EQ(started.size(), 6u);
        // Only one worker gives a fixed order: the lead, then the rest ascending. With more, the
        // order of the entries depends on scheduling.
        if (workers == 1) {
            EXPECT_EQ(started, (std::vector<int>{3, 0, 1, 2, 4, 5}));
        }
    }
}

// Steps recorded inside steps being recorded hand on to the outer record, not to the
// program-wide records, when replayed there.
TEST(StepRecordTest, ARecordReplayedWithinStepsGoesToTheirRecord) {
    engine::Setup.GeometryValid = true;
    StepRecord inner;
    StepRecord outer;
    // The steps run now, not at the replay: inner records a failing step, outer's step assigns
    // "outer", then replaying inner overwrites it with "inner" and hands its false back as outer's
    // result.
    outer.Record([&inner](std::string& message) {
        inner.Record([](std::string& innerMessage) {
            innerMessage = "inner";
            SetGeometryValid(false);
            return false;
        });
        message = "outer";
        return inner.Replay(message);
    });
    // The inner replay wrote into outer's record, so Setup is unchanged until outer itself is
    // replayed.
    EXPECT_TRUE(engine::Setup.GeometryValid);
    EXPECT_TRUE(outer.Failed());
    std::string message = "before";
    EXPECT_FALSE(outer.Replay(message));
    EXPECT_EQ(message, "inner");
    EXPECT_FALSE(engine::Setup.GeometryValid);
}

struct CountCase {
    const char* name;
    int cpusAllowed;
    // 0.0 stands for no quota; otherwise it is the number of processors' worth of time allowed.
    double cpuQuota;
    int rows;
    int states;
    int workers;
    // Work that has to fall to each worker; rows use the default, other tasks give their own.
    int perWorker = kStatesPerWorker;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class WorkerCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(WorkerCountTest, OnePerProcessorAllowedWhereRowsAndStatesPayForIt) {
    const CountCase& c = GetParam();
    EXPECT_EQ(WorkerCount(c.cpusAllowed, c.cpuQuota, c.rows, c.states, c.perWorker), c.workers);
}

// In these cases the count is the smallest of the processors allowed, the whole part of the quota,
// the rows, kMaxCalculationWorkers and the states divided by the work per worker, but at least 1.
// A quota of 2.5 gives 2 and one of 0.5 gives 1. With 3600 per worker, 7199 units round down to 1
// worker, while 28812 round down to 8, enough for all eight processors.
INSTANTIATE_TEST_SUITE_P(
    Machines, WorkerCountTest,
    testing::Values(CountCase{"OneProcessorStartsNoHelper", 1, 0.0, 49, 2401, 1},
                    CountCase{"AffinityMaskOfTwo", 2, 0.0, 49, 2401, 2},
                    CountCase{"EveryProcessorOfTheMachine", 8, 0.0, 49, 2401, 8},
                    CountCase{"NeverMoreThanEight", 64, 0.0, 49, 2401, kMaxCalculationWorkers},
                    CountCase{"QuotaBelowTheMaskTakesItsWholeProcessors", 8, 2.5, 49, 2401, 2},
                    CountCase{"QuotaBelowOneProcessorLeavesTheCaller", 8, 0.5, 49, 2401, 1},
                    CountCase{"QuotaAboveTheMaskLeavesTheMask", 4, 16.0, 49, 2401, 4},
                    CountCase{"NoMoreThanTheRows", 8, 0.0, 3, 2401, 3},
                    CountCase{"DefaultSweepSolvesOnTheCallerAlone", 8, 0.0, 11, 121, 1},
                    CountCase{"JustBelowWhatTwoWorkersPayFor", 8, 0.0, 20, 2 * kStatesPerWorker - 1,
                              1},
                    CountCase{"WhatTwoWorkersPayFor", 8, 0.0, 20, 2 * kStatesPerWorker, 2},
                    CountCase{"UnknownProcessorsLeaveTheCaller", 0, 0.0, 49, 2401, 1},
                    CountCase{"NoRows", 8, 0.0, 0, 0, 1},
                    // Other tasks than rows, with work of their own kind.
                    CountCase{"TasksOfLessWorkThanOneHelperPaysFor", 8, 0.0, 12, 7199, 1, 3600},
                    CountCase{"TasksWhoseWorkPaysForEveryProcessor", 8, 0.0, 12, 28812, 8, 3600},
                    CountCase{"NoMoreThanTheTasks", 8, 0.0, 2, 1000000, 2, 3600}),
    [](const auto& info) { return std::string(info.param.name); });

// Tasks run each once on any number of workers; of several that raise, the lowest one's
// error reaches the caller, as from one thread running them in order, which stops there.
TEST(RunTasksTest, EachTaskOnceAndTheLowestErrorRaised) {
    constexpr int kTasks = 12;
    for (int workers : {1, 2, kMaxCalculationWorkers}) {
        SCOPED_TRACE("workers " + std::to_string(workers));
        // Counters rather than flags, so that a task run twice fails the test as well.
        std::vector<std::atomic<int>> runs(kTasks);
        RunTasks(kTasks, workers, [&runs](int task) { ++runs[static_cast<std::size_t>(task)]; });
        for (int task = 0; task < kTasks; ++task) {
            EXPECT_EQ(runs[static_cast<std::size_t>(task)].load(), 1) << "task " << task;
        }

        std::vector<std::atomic<int>> reached(kTasks);
        try {
            RunTasks(kTasks, workers, [&reached](int task) {
                ++reached[static_cast<std::size_t>(task)];
                // Two tasks raise, so with several workers both errors may occur in one run; the
                // caller has to get task 3's either way.
                if (task == 3 || task == 7) {
                    halvo::Raise(halvo::kErrOverflow, "task " + std::to_string(task));
                }
            });
            ADD_FAILURE() << "no error raised";
        } catch (const halvo::Error& error) {
            EXPECT_EQ(error.Number(), halvo::kErrOverflow);
            EXPECT_EQ(error.Source(), "task 3");
        }
        EXPECT_EQ(reached[3].load(), 1);
        // One worker stops at the error of task 3; with more, task 4 may already be running, so
        // nothing is claimed for it.
        if (workers == 1) {
            EXPECT_EQ(reached[4].load(), 0);
        }
    }
}

// Every state visited once, whole rows to a worker; of the states that raise, the first
// with wheel positions in order and rows within each is the one reported.
TEST(ForEachStateInWheelOrderTest, EachStateOnceAndTheFirstErrorInWheelOrder) {
    struct ErrorCase {
        const char* name;
        std::vector<std::pair<int, int>> raising;  // rack row, wheel position
        const char* reported;
    };
    // Wheel position is compared before the row: of (2, 5) and (6, 3) the second wins, because
    // wheel 3 comes before wheel 5 although row 2 comes before row 6. Only on the same wheel does
    // the lower row decide.
    const std::vector<ErrorCase> cases{
        {"None", {}, ""},
        {"LowerWheelInALaterRowComesFirst", {{2, 5}, {6, 3}}, "6 3"},
        {"SameWheelTheLowerRow", {{7, 4}, {3, 4}}, "3 4"},
        {"OneRowTwiceItsFirst", {{4, 6}, {4, 5}}, "4 5"},
    };
    for (const ErrorCase& c : cases) {
        for (int workers : {1, 2, kMaxCalculationWorkers}) {
            SCOPED_TRACE(std::string(c.name) + ", workers " + std::to_string(workers));
            SetCalculationWorkers(workers);
            // Larger than the range swept, so visits outside it are counted too. State (r, w) is
            // at r * 10 + w, so row 2, wheel 3 is entry 23.
            std::vector<std::atomic<int>> visits(10 * 10);
            std::string reported;
            try {
                // Both ranges are inclusive: rows 2 to 8 and wheels 3 to 7, 35 states.
                ForEachStateInWheelOrder(2, 8, 3, 7, [&](int r, int w) {
                    ++visits[static_cast<std::size_t>(r * 10 + w)];
                    for (const auto& [row, wheel] : c.raising) {
                        if (r == row && w == wheel) {
                            halvo::Raise(halvo::kErrOverflow,
                                         std::to_string(r) + " " + std::to_string(w));
                        }
                    }
                });
            } catch (const halvo::Error& error) {
                reported = error.Source();
            }
            SetCalculationWorkers(0);
            EXPECT_EQ(reported, c.reported);
            // Checked only without errors, since a raise can leave states unvisited.
            if (c.raising.empty()) {
                for (int r = 0; r < 10; ++r) {
                    for (int w = 0; w < 10; ++w) {
                        const bool inside = r >= 2 && r <= 8 && w >= 3 && w <= 7;
                        EXPECT_EQ(visits[static_cast<std::size_t>(r * 10 + w)].load(),
                                  inside ? 1 : 0)
                            << r << " " << w;
                    }
                }
            }
        }
    }
}

// A count of workers set by hand holds for tasks too, never beyond the tasks.
TEST(TaskWorkersTest, TheCountSetHoldsUpToTheTasks) {
    SetCalculationWorkers(3);
    // A count set by hand ignores the work: 0 units still give 3 workers, where the automatic
    // count below gives 1 for 3599.
    EXPECT_EQ(TaskWorkers(12, 0, 3600), 3);
    EXPECT_EQ(TaskWorkers(2, 1000000, 3600), 2);
    SetCalculationWorkers(1);
    EXPECT_EQ(TaskWorkers(12, 1000000, 3600), 1);
    SetCalculationWorkers(0);
    EXPECT_GE(TaskWorkers(12, 1000000, 3600), 1);
    // Less work than one worker's share of 3600 leaves the caller alone, on any machine.
    EXPECT_EQ(TaskWorkers(12, 3599, 3600), 1);
}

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
