#include "RowWorkers.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <vector>

#include "SGlobals.h"
#include "WorkerCrew.h"

namespace engine {

namespace {

int workerSetting = 0;

// The record the current thread's steps write into; none where they write the
// program-wide records.
thread_local StepRecord* recording = nullptr;

// Gives the current thread's recording back as it was, however the steps end.
class RecordingScope {
public:
    explicit RecordingScope(StepRecord* record) : previous_(recording) { recording = record; }
    ~RecordingScope() { recording = previous_; }
    RecordingScope(const RecordingScope&) = delete;
    RecordingScope& operator=(const RecordingScope&) = delete;

private:
    StepRecord* previous_;
};

// The processors the process may use: its affinity mask, cut to the whole processors of
// its quota (a thread beyond them would only wait for its share), at least one.
int UsableProcessors(int cpusAllowed, double cpuQuota) {
    int usable = std::max(cpusAllowed, 1);
    if (cpuQuota > 0.0) {
        usable = std::min(usable, static_cast<int>(std::max(std::floor(cpuQuota), 1.0)));
    }
    return usable;
}

}  // namespace

int WorkerCount(int cpusAllowed, double cpuQuota, int count, int work, int perWorker) {
    const int paidFor = work / std::max(perWorker, 1);
    const int workers =
        std::min({UsableProcessors(cpusAllowed, cpuQuota), count, paidFor, kMaxCalculationWorkers});
    return std::max(workers, 1);
}

int TaskWorkers(int count, int work, int perWorker) {
    if (workerSetting > 0) {
        return std::max(std::min(CalculationWorkers(), count), 1);
    }
    const ProcessorShare& share = MachineShare();
    return WorkerCount(share.allowed, share.quota, count, work, perWorker);
}

void RunTasks(int count, int workers, const std::function<void(int)>& task) {
    if (workers <= 1) {
        for (int index = 0; index < count; ++index) {
            task(index);
        }
        return;
    }
    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(std::max(count, 0)));
    std::atomic<int> next{0};
    Crew().Run(workers - 1, [&] {
        for (int index = next.fetch_add(1); index < count; index = next.fetch_add(1)) {
            try {
                task(index);
            } catch (...) {
                errors[static_cast<std::size_t>(index)] = std::current_exception();
            }
        }
    });
    for (const std::exception_ptr& error : errors) {
        if (error) {
            std::rethrow_exception(error);
        }
    }
}

void ForEachStateInWheelOrder(int firstRack, int lastRack, int firstWheel, int lastWheel,
                              const std::function<void(int r, int w)>& visit) {
    const int rows = lastRack - firstRack + 1;
    if (rows <= 0 || firstWheel > lastWheel) {
        return;
    }
    struct RowError {
        int wheel = 0;
        std::exception_ptr error;
    };
    std::vector<RowError> errors(static_cast<std::size_t>(rows));
    const int states = rows * (lastWheel - firstWheel + 1);
    RunTasks(rows, TaskWorkers(rows, states, kStatesPerPassWorker), [&](int task) {
        for (int w = firstWheel; w <= lastWheel; ++w) {
            try {
                visit(firstRack + task, w);
            } catch (...) {
                errors[static_cast<std::size_t>(task)] = {w, std::current_exception()};
                return;
            }
        }
    });
    const RowError* first = nullptr;
    for (const RowError& row : errors) {
        if (row.error && (first == nullptr || row.wheel < first->wheel)) {
            first = &row;
        }
    }
    if (first != nullptr) {
        std::rethrow_exception(first->error);
    }
}

void SetCalculationWorkers(int count) { workerSetting = std::max(count, 0); }

int CalculationWorkers() {
    if (workerSetting > 0) {
        return std::min(workerSetting, kMaxCalculationWorkers);
    }
    const ProcessorShare& share = MachineShare();
    return std::min(UsableProcessors(share.allowed, share.quota), kMaxCalculationWorkers);
}

void SetGeometryValid(bool valid) {
    if (recording != nullptr) {
        recording->validityWritten_ = true;
        recording->valid_ = valid;
        return;
    }
    Setup.GeometryValid = valid;
}

void StepRecord::Record(const std::function<bool(std::string&)>& steps) {
    // A message the steps assign replaces this one; one still equal to it was never
    // assigned (it starts with a NUL, which no step writes).
    static const std::string unassigned("\0unassigned", 11);
    message_ = unassigned;
    validityWritten_ = false;
    valid_ = false;
    failed_ = false;
    error_ = nullptr;
    const RecordingScope scope(this);
    try {
        failed_ = !steps(message_);
    } catch (...) {
        // Kept for the replay, which raises it where the steps would have.
        error_ = std::current_exception();
    }
    assigned_ = message_ != unassigned;
}

bool StepRecord::Replay(std::string& message) const {
    if (assigned_) {
        message = message_;
    }
    if (validityWritten_) {
        SetGeometryValid(valid_);
    }
    if (error_) {
        std::rethrow_exception(error_);
    }
    return !failed_;
}

bool SolvedRows::ReplayFirstPasses(std::string& message) const {
    for (const RowRecords& row : rows_) {
        if (!row.first.Replay(message)) {
            return false;
        }
    }
    return true;
}

bool SolvedRows::ReplaySecondPasses(const std::vector<int>& order, std::string& message) const {
    for (const int position : order) {
        if (!rows_.at(static_cast<std::size_t>(position)).second.Replay(message)) {
            return false;
        }
    }
    return true;
}

SolvedRows SolveRows(int count, int lead, int states,
                     const std::function<void(int, RowRecords&)>& solveRow) {
    if (count <= 0) {
        return SolvedRows({});
    }
    lead = std::clamp(lead, 0, count - 1);
    const int workers = TaskWorkers(count, states, kStatesPerWorker);

    // Turns are taken in increasing order, the lead's first: every position before a
    // failing one has been taken, and none after the first failure known is started.
    std::vector<RowRecords> records(static_cast<std::size_t>(count));
    std::atomic<int> nextTurn{0};
    std::atomic<int> firstFailure{count};
    auto work = [&] {
        for (;;) {
            const int turn = nextTurn.fetch_add(1);
            if (turn >= count) {
                return;
            }
            const int position = turn == 0 ? lead : (turn <= lead ? turn - 1 : turn);
            if (position > firstFailure.load()) {
                return;
            }
            // The row's records live on the worker's own stack while the row is solved:
            // the steps write them many times per state, and records side by side in one
            // vector would share cache lines between workers.
            RowRecords solving;
            solveRow(position, solving);
            const bool failed = solving.first.Failed();
            records[static_cast<std::size_t>(position)] = std::move(solving);
            if (failed) {
                int known = firstFailure.load();
                while (position < known && !firstFailure.compare_exchange_weak(known, position)) {
                }
            }
        }
    };
    if (workers <= 1) {
        work();
    } else {
        Crew().Run(workers - 1, work);
    }

    return SolvedRows(std::move(records));
}

bool SolveRowsInOrder(int count, const std::function<bool(int, std::string&)>& solveRow,
                      std::string& message) {
    // Each row counts as worth a worker of its own.
    const SolvedRows rows = SolveRows(
        count, 0, count * kStatesPerWorker, [&solveRow](int position, RowRecords& records) {
            records.first.Record([&solveRow, position](std::string& rowMessage) {
                return solveRow(position, rowMessage);
            });
        });
    return rows.ReplayFirstPasses(message);
}

void MakeSweepRows(TSusp& susp) {
    StaticPoints();
    susp.Rack(1).Wheel(1);
    // Set aside before the workers start: room a worker allocated would grow its heap state
    // by state, each step locking the process's whole memory map against the others' page
    // faults.
    susp.Rack.ReserveRows(2, Setup.NumRackPoints + 1);
}

}  // namespace engine
