#include "WorkerCrew.h"

#include <algorithm>
#include <system_error>

#include "CpuQuota.h"
#include "Platform.h"

namespace engine {

WorkerCrew::~WorkerCrew() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void WorkerCrew::Run(int helpers, const std::function<void()>& job) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (static_cast<int>(threads_.size()) < helpers) {
            try {
                threads_.emplace_back([this] { Serve(); });
            } catch (const std::system_error&) {
                // No more threads to be had: the ones there share the job.
                break;
            }
        }
        job_ = &job;
        seats_ = std::min(helpers, static_cast<int>(threads_.size()));
        running_ = seats_;
        ++round_;
    }
    wake_.notify_all();
    job();
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return running_ == 0; });
    job_ = nullptr;
    seats_ = 0;
}

void WorkerCrew::Serve() {
    std::uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || (round_ != seen && seats_ > 0); });
        if (stopping_) {
            return;
        }
        seen = round_;
        --seats_;
        const std::function<void()>& job = *job_;
        lock.unlock();
        job();
        lock.lock();
        if (--running_ == 0) {
            finished_.notify_one();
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
