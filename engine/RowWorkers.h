// Rack rows solved on worker threads with the outcome of solving them one after another:
// the rows of the sweep are independent of each other, so each worker takes whole rows,
// writes only their states, and whatever a row leaves in the program-wide records (the
// failure message, GeometryValid, an error raised) is recorded and replayed on the calling
// thread in row order, where the first failure in that order wins.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "SGlobals.h"

namespace engine {

// The most workers a calculation uses, the calling thread included.
inline constexpr int kMaxCalculationWorkers = 8;

// The solved states each worker must have to share before a helper pays for itself, from
// fresh batches of the pushrod corner on an 8-core machine (the sweep in ms, on the calling
// thread alone against the best count of workers). With most processors busy (a load of
// 7): 121 states 1.0 against 1.2 with one helper, 225 states 2.0 against 2.1, 441 states
// 3.6 against 2.6 with three helpers, 961 states 8.3 against 4.3 with seven, 2,401 states
// 16.8 against 5.9 with seven. Nearly idle: 121 states 1.1 against 0.8 with three helpers,
// 441 states 3.8 against 1.7 with seven. A helper's first start, its stack, its heap and
// its wait to be scheduled, costs about 0.05 ms on an idle machine and up to a millisecond
// on a full one, where a design study runs many batches at once: 200 states a worker keep
// the default sweep on one thread and give the largest eight.
inline constexpr int kStatesPerWorker = 200;

// The workers for count independent tasks that together do work units of work (a sweep's
// rows and its solved states), where a helper pays for itself from perWorker units on, on
// a machine that lets the process run on cpusAllowed processors (its affinity mask) and
// grants it cpuQuota processors' worth of time (its control group's quota; 0 when none is
// set): one per processor it may use, never more than the tasks to share nor than the work
// pays for, and at most kMaxCalculationWorkers. At least 1, the calling thread.
int WorkerCount(int cpusAllowed, double cpuQuota, int count, int work,
                int perWorker = kStatesPerWorker);

// The workers for count independent tasks that together do work units of work, where a
// helper pays for itself from perWorker units on: the count set with
// SetCalculationWorkers, or else as WorkerCount decides on what this process is allowed.
// At least 1, the calling thread.
int TaskWorkers(int count, int work, int perWorker);

// Runs task(0) to task(count - 1), each once, on the calling thread and workers - 1 of the
// crew's threads. An error a task raises is raised again once every task has ended: the
// error of the lowest task that raised, as one thread running them in order would raise
// it. One worker runs them in order on the calling thread.
void RunTasks(int count, int workers, const std::function<void(int)>& task);

// A pass over solved states costs far less a state than the sweep, about 0.8 us on a fresh
// batch (2,401 states 1.9 ms on the calling thread alone), and by then the sweep has
// started the crew's threads: a helper pays for itself from this many states on.
inline constexpr int kStatesPerPassWorker = 300;

// Runs visit(r, w) for rack rows firstRack to lastRack, each over wheel positions
// firstWheel to lastWheel in order, whole rows to a worker. A row stops at its first
// error; of the errors of all rows the one that comes first with wheel positions in order
// and rows in order within each, the order one thread visits the states in, is raised
// again once every row has ended. visit must write only states of its own row.
void ForEachStateInWheelOrder(int firstRack, int lastRack, int firstWheel, int lastWheel,
                              const std::function<void(int r, int w)>& visit);

// The number of workers a calculation uses: 1 solves every row on the calling thread, as
// the rows' order lays down; 0 (the default) lets WorkerCount decide on what this
// process is allowed; larger counts are capped at kMaxCalculationWorkers.
void SetCalculationWorkers(int count);
// The most workers a calculation may use: the count set, or else one per processor this
// process may use, at most kMaxCalculationWorkers.
int CalculationWorkers();

// What a row's step records as the geometry's validity: Setup.GeometryValid, or while
// steps are recorded, their record of it.
void SetGeometryValid(bool valid);

// What steps left while recorded apart: the message they assigned last, the validity they
// wrote last, whether they failed and the error they raised.
class StepRecord {
public:
    // Runs steps(message) with the message, the validity and an error they raise kept in
    // this record instead of passed on; whatever it held before is dropped. steps may
    // only assign message, never read it.
    void Record(const std::function<bool(std::string&)>& steps);

    // Passes on what the steps left as if they had run here: the message they assigned
    // into message, their validity through SetGeometryValid; raises their error. False
    // when they failed; a record never filled passes on nothing and succeeds.
    bool Replay(std::string& message) const;

    bool Failed() const { return failed_ || error_ != nullptr; }

private:
    friend void SetGeometryValid(bool valid);

    std::string message_;
    bool assigned_ = false;
    bool validityWritten_ = false;
    bool valid_ = false;
    bool failed_ = false;
    std::exception_ptr error_;
};

// What a row leaves for each of the two passes of a sweep.
struct RowRecords {
    StepRecord first;
    StepRecord second;
};

// The records of rows solved on workers, each row's first and second pass, handed on in
// row order as solving the rows one after another would have left them.
class SolvedRows {
public:
    explicit SolvedRows(std::vector<RowRecords> rows) : rows_(std::move(rows)) {}

    // The rows' first passes in order up to the first that failed: false then, with its
    // message, or its error raised.
    bool ReplayFirstPasses(std::string& message) const;
    // The same for the second passes, once the first ones went through, in the order of
    // the positions given (every position once).
    bool ReplaySecondPasses(const std::vector<int>& order, std::string& message) const;

private:
    std::vector<RowRecords> rows_;
};

// Solves the rows 0 to count - 1 (states solved states in all, from which WorkerCount
// decides the number of workers unless a count is set), each by one call of
// solveRow(position, records) on one thread or on several at once, lead first and the
// others in increasing order. solveRow runs each pass's steps through the records' Record,
// reads and writes only its own row's states (and makes them, the row itself made before)
// and what the lead row publishes for the others, and touches the program-wide records
// through nothing but the message and SetGeometryValid. Replayed, the records give the
// outcome of running the first passes of all rows in order, stopping at the first failure,
// and then their second passes the same way. No row after the first failure of a first
// pass is started; rows after a failure may have been solved all the same.
SolvedRows SolveRows(int count, int lead, int states,
                     const std::function<void(int, RowRecords&)>& solveRow);

// One pass of solveRow(position, message) over the positions 0 to count - 1, with the
// outcome of solving them in that order on one thread and stopping at the first that
// returns false or raises. solveRow may only assign message, never read it.
bool SolveRowsInOrder(int count, const std::function<bool(int, std::string&)>& solveRow,
                      std::string& message);

// Makes the static design state and the sweep's rack rows 2 to NumRackPoints + 1 where
// they are not made yet, with the room of every row's states set aside. A row's states
// are made by the worker that solves the row: made on first use, they are the row's own,
// and a new store's pages are first touched by the worker that fills them.
void MakeSweepRows(TSusp& susp);

}  // namespace engine
