#include "animation/worker_pool.h"

#include <sched.h>

namespace zw {

int UsableCpuCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return count;
  }
  const unsigned known = std::thread::hardware_concurrency();
  return known > 0 ? static_cast<int>(known) : 1;
}

WorkerPool& WorkerPool::Shared() {
  // Never destroyed: its threads wait until the process ends, and nothing they hold has to
  // be torn down before the engine's own state.
  static WorkerPool* pool = new WorkerPool;
  return *pool;
}

void WorkerPool::Run(int count, const std::function<void(int)>& job) {
  const std::lock_guard<std::mutex> one(run_);
  {
    std::unique_lock<std::mutex> lock(mutex_);
    while (static_cast<int>(threads_.size()) < count - 1) {
      const int index = static_cast<int>(threads_.size()) + 1;
      threads_.emplace_back([this, index] { Loop(index); });
      threads_.back().detach();
    }
    job_ = &job;
    wanted_ = count - 1;
    remaining_ = count - 1;
    ++generation_;
  }
  wake_.notify_all();
  job(0);
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return remaining_ == 0; });
  job_ = nullptr;
}

void WorkerPool::Loop(int index) {
  std::uint64_t seen = 0;
  {
    // A thread started for a run takes part in it.
    const std::lock_guard<std::mutex> lock(mutex_);
    seen = generation_ - 1;
  }
  for (;;) {
    const std::function<void(int)>* job = nullptr;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return generation_ != seen; });
      seen = generation_;
      if (index > wanted_) continue;
      job = job_;
    }
    (*job)(index);
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      --remaining_;
    }
    done_.notify_all();
  }
}

}  // namespace zw
