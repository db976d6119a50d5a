// The Java side's worker threads (network exchanges): started per job, reaped when done, all
// joined on shutdown.
#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace javaside {

class WorkerThreads {
 public:
  WorkerThreads() = default;
  ~WorkerThreads();
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;

  void start(std::function<void()> job);
  // Blocks until every job started so far (and any they start) has finished.
  void joinAll();
  size_t running() const;

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  mutable std::mutex mutex_;
  std::list<Worker> workers_;
};

}  // namespace javaside
