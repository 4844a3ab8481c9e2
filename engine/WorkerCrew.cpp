#include "WorkerCrew.h"

#include <algorithm>
#include <system_error>

#include "CpuQuota.h"
#include "Platform.h"

namespace engine {

WorkerCrew::~WorkerCrew() {
    stopping_.store(true, std::memory_order_release);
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
            threads_.emplace_back([this, round] { Serve(round); });
        } catch (const std::system_error&) {
            // No more threads to be had: the ones there share the job.
            break;
        }
    }
    const int seats = std::min(helpers, static_cast<int>(threads_.size()));
    job_ = &job;
    working_.store(seats, std::memory_order_relaxed);
    seats_.store(seats, std::memory_order_release);
    round_.store(round + 1, std::memory_order_release);
    round_.notify_all();
    job();
    for (int left = working_.load(std::memory_order_acquire); left != 0;
         left = working_.load(std::memory_order_acquire)) {
        working_.wait(left, std::memory_order_acquire);
    }
    job_ = nullptr;
}

bool WorkerCrew::TakeSeat() {
    int seats = seats_.load(std::memory_order_acquire);
    while (seats > 0) {
        if (seats_.compare_exchange_weak(seats, seats - 1, std::memory_order_acq_rel,
                                         std::memory_order_acquire)) {
            return true;
        }
    }
    return false;
}

void WorkerCrew::Serve(std::uint32_t seen) {
    for (;;) {
        round_.wait(seen, std::memory_order_acquire);
        if (stopping_.load(std::memory_order_acquire)) {
            return;
        }
        seen = round_.load(std::memory_order_acquire);
        // A seat taken is one of the round the job was handed out with: that round waits
        // for every seat it set out before the next can be announced.
        if (!TakeSeat()) {
            continue;
        }
        (*job_)();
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
        if (asked.allowed <= 0) {
            asked.allowed = std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
        }
        asked.quota = halvo::ProcessCpuQuota();
        return asked;
    }();
    return share;
}

}  // namespace engine
