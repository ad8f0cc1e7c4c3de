// The collection's thread pool: every run gives each index to exactly one thread, its
// threads are reused from run to run, and runs of any size follow each other.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "animation/worker_pool.h"

#include <sched.h>

namespace zw {
namespace {

TEST(WorkerPool, EachIndexRunsOnceOnItsOwnThreadAndThreadsAreKept) {
  std::set<std::thread::id> threads;
  std::mutex mutex;
  for (int count : {1, 4, 2, 8, 3, 8, 1, 6}) {
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
    std::set<std::thread::id> seen;
    WorkerPool::Shared().Run(count, [&](int index) {
      runs[static_cast<std::size_t>(index)].fetch_add(1);
      const std::lock_guard<std::mutex> lock(mutex);
      seen.insert(std::this_thread::get_id());
      threads.insert(std::this_thread::get_id());
    });
    for (int i = 0; i < count; ++i) EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << count;
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(count));
  }
  EXPECT_EQ(threads.size(), 8u) << "the caller and seven pool threads, whatever the runs";
}

}  // namespace
}  // namespace zw

namespace zw {
namespace {

// As taskset does: a process allowed on two CPUs collects with two workers, whatever the
// machine has.
TEST(UsableCpuCount, FollowsTheAffinityMask) {
  cpu_set_t original;
  ASSERT_EQ(sched_getaffinity(0, sizeof(original), &original), 0);
  EXPECT_EQ(UsableCpuCount(), CPU_COUNT(&original));
  if (CPU_COUNT(&original) < 2) GTEST_SKIP() << "one CPU only";
  cpu_set_t two;
  CPU_ZERO(&two);
  for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
    if (CPU_ISSET(cpu, &original)) CPU_SET(cpu, &two), ++taken;
  ASSERT_EQ(sched_setaffinity(0, sizeof(two), &two), 0);
  const int usable = UsableCpuCount();
  ASSERT_EQ(sched_setaffinity(0, sizeof(original), &original), 0);
  EXPECT_EQ(usable, 2);
}

}  // namespace
}  // namespace zw
