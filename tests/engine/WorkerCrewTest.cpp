// The crew: every job runs on the calling thread and the number of helpers asked for, and
// Run returns only when all of them are through, round after round.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "WorkerCrew.h"

namespace {

using engine::WorkerCrew;

TEST(WorkerCrewTest, EveryRoundRunsOnTheCallerAndTheHelpersAskedForAndWaitsForThemAll) {
    WorkerCrew crew;
    for (int helpers : {3, 1, 0, 5, 5, 2}) {
        SCOPED_TRACE("helpers " + std::to_string(helpers));
        std::atomic<int> finished{0};
        std::mutex mutex;
        std::set<std::thread::id> threads;
        crew.Run(helpers, [&] {
            {
                const std::lock_guard<std::mutex> lock(mutex);
                threads.insert(std::this_thread::get_id());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ++finished;
        });
        EXPECT_EQ(finished.load(), helpers + 1);
        EXPECT_EQ(threads.size(), static_cast<std::size_t>(helpers + 1));
        EXPECT_EQ(threads.count(std::this_thread::get_id()), 1u);
    }
}

}  // namespace
