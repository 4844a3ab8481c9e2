/*
 * Runs one job on the calling thread and on threads that sleep between jobs. Run publishes the
 * job, the number still working and the seats, then announces a new round; woken threads claim
 * seats in TakeSeat, call the job and count themselves off, and Run returns when that count is
 * zero. The destructor wakes the same wait with the stop flag set.
 */
#include "WorkerCrew.h"

#include <algorithm>
#include <system_error>

#include "CpuQuota.h"
#include "Platform.h"

namespace engine {

WorkerCrew::~WorkerCrew() {
    stopping_.store(true, std::memory_order_release);
    // The waits sleep until the round number changes, so a notification alone would not release
    // them.
    round_.fetch_add(1, std::memory_order_acq_rel);
    round_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void WorkerCrew::Run(int helpers, const std::function<void()>& job) {
    const std::lock_guard<std::mutex> lock(running_);
    const std::uint32_t round = round_.load(std::memory_order_relaxed);
    while (static_cast<int>(threads_.size()) < helpers) {
        try {
            // The thread starts from the round before the one about to be announced, so it joins
            // this job even if it first runs after the announcement.
            threads_.emplace_back([this, round] { Serve(round); });
        } catch (const std::system_error&) {
            // No more threads to be had: the ones there share the job.
            break;
        }
    }
    const int seats = std::min(helpers, static_cast<int>(threads_.size()));
    job_.store(&job, std::memory_order_release);
    working_.store(seats, std::memory_order_relaxed);
    // Releasing the seats last publishes job_ and working_ to whoever takes one; round 4 with 3
    // helpers becomes 5 in the high half and 3 in the low.
    seats_.store((std::uint64_t{round + 1} << 32) | static_cast<std::uint32_t>(seats),
                 std::memory_order_release);
    round_.store(round + 1, std::memory_order_release);
    round_.notify_all();
    job();
    // Counts seats, not awake threads, so job stays alive until the slowest taker is done.
    for (int left = working_.load(std::memory_order_acquire); left != 0;
         left = working_.load(std::memory_order_acquire)) {
        working_.wait(left, std::memory_order_acquire);
    }
    job_.store(nullptr, std::memory_order_release);
}

bool WorkerCrew::TakeSeat(std::uint32_t served, std::uint32_t& round) {
    std::uint64_t seats = seats_.load(std::memory_order_acquire);
    for (;;) {
        round = static_cast<std::uint32_t>(seats >> 32);
        if ((seats & 0xffff'ffffU) == 0 || round == served) {
            return false;
        }
        // Comparing round and count together keeps a seat from being taken out of a round already
        // replaced.
        if (seats_.compare_exchange_weak(seats, seats - 1, std::memory_order_acq_rel,
                                         std::memory_order_acquire)) {
            return true;
        }
    }
}

void WorkerCrew::Serve(std::uint32_t seen) {
    // A thread woken late may find the seats of the next round set out before that round
    // is announced: it takes part in each round once all the same.
    std::uint32_t served = seen;
    for (;;) {
        round_.wait(seen, std::memory_order_acquire);
        if (stopping_.load(std::memory_order_acquire)) {
            return;
        }
        seen = round_.load(std::memory_order_acquire);
        std::uint32_t round = 0;
        if (!TakeSeat(served, round)) {
            continue;
        }
        served = round;
        (*job_.load(std::memory_order_acquire))();
        if (working_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            working_.notify_all();
        }
    }
}

WorkerCrew& Crew() {
    static WorkerCrew crew;
    return crew;
}

const ProcessorShare& MachineShare() {
    static const ProcessorShare share = [] {
        ProcessorShare asked;
        asked.allowed = halvo::platform::AllowedProcessors();
        // hardware_concurrency may answer 0, hence the floor of 1.
        if (asked.allowed <= 0) {
            asked.allowed = std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
        }
        asked.quota = halvo::ProcessCpuQuota();
        return asked;
    }();
    return share;
}

}  // namespace engine
