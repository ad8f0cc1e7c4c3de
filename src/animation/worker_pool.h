#pragma once
// The threads that collect frames, kept from one collection to the next: each keeps what the
// engine has built on it (compiled and native programs live per thread), so a collection
// neither starts threads nor builds its programs again.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zw {

// The CPUs this process may run on (its affinity mask, as taskset sets it), at least 1.
int UsableCpuCount();

class WorkerPool {
 public:
  // The program's pool; its threads live until the program ends.
  static WorkerPool& Shared();

  // Runs job(t) for t = 1 .. count - 1 on pool threads and job(0) on the caller, and returns
  // when all have returned. job must not throw. One run at a time: a second caller waits.
  void Run(int count, const std::function<void(int)>& job);

 private:
  WorkerPool() = default;
  void Loop(int index);

  std::mutex run_;  // one run at a time
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<std::thread> threads_;  // thread t - 1 runs job(t)
  const std::function<void(int)>* job_ = nullptr;
  std::uint64_t generation_ = 0;
  int wanted_ = 0;     // job(1) .. job(wanted_) run in this generation
  int remaining_ = 0;  // of those, not yet returned
};

}  // namespace zw
