// A thread per waiting connection, up to the limit.
#include "WorkerPool.h"

#include <system_error>
#include <utility>

namespace devserver {

void WorkerPool::enqueue(std::function<void()> job) {
  std::lock_guard<std::mutex> lock(mutex_);
  jobs_.push_back(std::move(job));
  // Every job waiting beyond the idle threads gets a thread of its own while the limit allows;
  // when the system makes no more threads, the job waits for one that runs.
  if (jobs_.size() > idle_ && threads_.size() < maxThreads_) {
    try {
      threads_.emplace_back(&WorkerPool::work, this);
    } catch (const std::system_error&) {
    }
  }
  ready_.notify_one();
}

void WorkerPool::shutdown() {
  std::vector<std::thread> threads;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    threads.swap(threads_);
  }
  ready_.notify_all();
  for (std::thread& thread : threads) thread.join();
}

void WorkerPool::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    ++idle_;
    ready_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
    --idle_;
    if (jobs_.empty()) return;  // stopping, nothing left
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace devserver
