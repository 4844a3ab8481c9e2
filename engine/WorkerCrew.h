// A crew of threads kept for the life of the program, that takes part in one job at a time
// together with the thread that hands the job out. Starting a thread costs far more than
// waking one, and the window calculates again at every edit. A job is handed out without
// a lock: every thread waiting for one wakes at once and takes its seat by itself, so that
// none queues behind another that is slow to be scheduled.
#pragma once

#include <atomic>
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
    // Waits for each round after the one seen and takes part in it if a seat is left.
    void Serve(std::uint32_t seen);
    // Takes a seat of the round the seats are set out for, unless that is the round
    // served last: true with that round.
    bool TakeSeat(std::uint32_t served, std::uint32_t& round);

    // One Run at a time; it alone starts threads.
    std::mutex running_;
    std::vector<std::thread> threads_;
    // Set before the seats of its round, read by the threads that took one.
    std::atomic<const std::function<void()>*> job_{nullptr};
    std::atomic<std::uint32_t> round_{0};
    // The round the seats are set out for (high half) and the seats left in it (low half).
    std::atomic<std::uint64_t> seats_{0};
    std::atomic<int> working_{0};
    std::atomic<bool> stopping_{false};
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
