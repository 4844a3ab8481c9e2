#include "RowWorkers.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

#include "SGlobals.h"
#include "WorkerCrew.h"

namespace engine {

namespace {

int workerSetting = 0;

// What one row left behind, to be replayed in row order.
struct RowOutcome {
    std::string message;
    bool validityWritten = false;
    bool valid = false;
    bool failed = false;
    std::exception_ptr error;
};

// The row the current thread is solving as a worker; none on a thread solving alone.
thread_local RowOutcome* recording = nullptr;

// A message no step assigns (it starts with a NUL): a row's message still equal to it was
// never assigned, and the one before it stands.
const std::string& Unassigned() {
    static const std::string unassigned("\0unassigned", 11);
    return unassigned;
}

}  // namespace

void SetCalculationWorkers(int count) { workerSetting = std::max(count, 0); }

int CalculationWorkers() {
    if (workerSetting > 0) {
        return std::min(workerSetting, kMaxCalculationWorkers);
    }
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(hardware, 1, kMaxCalculationWorkers);
}

void SetGeometryValid(bool valid) {
    if (recording != nullptr) {
        recording->validityWritten = true;
        recording->valid = valid;
        return;
    }
    Setup.GeometryValid = valid;
}

bool SolveRowsInOrder(int count, const std::function<bool(int, std::string&)>& solveRow,
                      std::string& message) {
    const int workers = std::min(CalculationWorkers(), count);
    if (workers <= 1) {
        for (int position = 0; position < count; ++position) {
            if (!solveRow(position, message)) {
                return false;
            }
        }
        return true;
    }

    // Workers take positions in increasing order, so every position before a failing one
    // has been taken; none starts a position after the first failure known.
    std::vector<RowOutcome> outcomes(static_cast<std::size_t>(count));
    std::atomic<int> next{0};
    std::atomic<int> firstFailure{count};
    auto work = [&] {
        // The row's record lives on the worker's own stack while the row is solved: the
        // steps write it many times per state, and records side by side in one vector
        // would share cache lines between workers.
        RowOutcome solving;
        for (;;) {
            const int position = next.fetch_add(1);
            if (position >= count || position > firstFailure.load()) {
                return;
            }
            solving.message = Unassigned();
            solving.validityWritten = false;
            solving.valid = false;
            solving.failed = false;
            solving.error = nullptr;
            recording = &solving;
            bool solved = false;
            try {
                solved = solveRow(position, solving.message);
            } catch (...) {
                // Carried to the calling thread and raised there in row order.
                solving.error = std::current_exception();
            }
            recording = nullptr;
            solving.failed = !solved;
            outcomes[static_cast<std::size_t>(position)] = solving;
            if (!solved) {
                int known = firstFailure.load();
                while (position < known && !firstFailure.compare_exchange_weak(known, position)) {
                }
                return;
            }
        }
    };

    Crew().Run(workers - 1, work);

    // The rows in order, up to the first that failed, as one thread would have left them.
    for (const RowOutcome& outcome : outcomes) {
        if (outcome.message != Unassigned()) {
            message = outcome.message;
        }
        if (outcome.validityWritten) {
            Setup.GeometryValid = outcome.valid;
        }
        if (outcome.error) {
            std::rethrow_exception(outcome.error);
        }
        if (outcome.failed) {
            return false;
        }
    }
    return true;
}

void MakeSweepRows(TSusp& susp) {
    StaticPoints();
    susp.Rack(1).Wheel(1);
    for (int r = 2; r <= Setup.NumRackPoints + 1; ++r) {
        // Room that a worker allocated would grow its own heap state by state, each step
        // locking the process's whole memory map against the others' page faults.
        susp.Rack(r).Wheel.Reserve();
    }
}

}  // namespace engine
