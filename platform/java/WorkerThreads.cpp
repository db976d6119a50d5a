// Worker threads with reaping and a joining shutdown.
#include "platform/java/WorkerThreads.h"

namespace javaside {

// Runs each job on its own thread and keeps the thread in a list until it is joined. A job sets
// its done flag as its last step, and the next start joins the threads so marked. Joins happen
// outside mutex_, so a job may itself call start without blocking.
WorkerThreads::~WorkerThreads() { joinAll(); }

void WorkerThreads::start(std::function<void()> job) {
  std::list<Worker> finished;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
      auto next = std::next(it);
      // splice moves the node without copying the thread; next was taken first because the node
      // leaves this list.
      if (it->done->load()) finished.splice(finished.end(), workers_, it);
      it = next;
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    workers_.push_back(Worker{std::thread([job = std::move(job), done] {
                                job();
                                done->store(true);
                              }),
                              done});
  }
  for (auto& w : finished) w.thread.join();
}

void WorkerThreads::joinAll() {
  // Jobs may start others while a batch is joined, so it repeats until the list is found empty. A
  // worker must not call this, as it would join itself.
  for (;;) {
    std::list<Worker> batch;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      batch.swap(workers_);
    }
    if (batch.empty()) return;
    for (auto& w : batch) w.thread.join();
  }
}

size_t WorkerThreads::running() const {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t n = 0;
  for (const auto& w : workers_) n += w.done->load() ? 0 : 1;
  return n;
}

}  // namespace javaside
