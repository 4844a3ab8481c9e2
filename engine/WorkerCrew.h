// A crew of threads kept for the life of the program, that takes part in one job at a time
// together with the thread that hands the job out. Starting a thread costs far more than
// waking one, and a calculation hands out two jobs.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerCrew {
public:
    WorkerCrew() = default;
    WorkerCrew(const WorkerCrew&) = delete;
    WorkerCrew& operator=(const WorkerCrew&) = delete;
    // Stops and joins the crew's threads.
    ~WorkerCrew();

    // Runs job on up to helpers of the crew's threads and on the calling thread at once,
    // and returns when every one of them has finished it. Threads are started as needed;
    // when no more can be had, fewer take part. job must not throw.
    void Run(int helpers, const std::function<void()>& job);

private:
    void Serve();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::vector<std::thread> threads_;
    const std::function<void()>* job_ = nullptr;
    std::uint64_t round_ = 0;
    int seats_ = 0;
    int running_ = 0;
    bool stopping_ = false;
};

// The program's one crew.
WorkerCrew& Crew();

// What the operating system lets this process's threads use, asked once: the processors
// it may be scheduled on (at least 1) and the processors' worth of time its control group
// grants (0 when no quota is set).
struct ProcessorShare {
    int allowed = 1;
    double quota = 0.0;
};
const ProcessorShare& MachineShare();

}  // namespace engine
