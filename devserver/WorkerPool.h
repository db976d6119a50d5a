// The HTTP layer's workers: a thread for every connection that waits, up to a limit, so clients
// that hold their connections open (slow senders, kept-alive clients) never make another wait
// while fewer than the limit are connected. Idle threads stay for the next connection.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace devserver {

class WorkerPool : public httplib::TaskQueue {
 public:
  explicit WorkerPool(size_t maxThreads) : maxThreads_(maxThreads) {}
  ~WorkerPool() override { shutdown(); }
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void enqueue(std::function<void()> job) override;
  // Runs what is queued, then joins every thread.
  void shutdown() override;

 private:
  void work();

  const size_t maxThreads_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  size_t idle_ = 0;
  bool stopping_ = false;
};

}  // namespace devserver
