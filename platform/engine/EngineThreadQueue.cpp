// The queue behind EngineThreadQueue.h: a mutex-guarded list swapped out whole on each drain.
#include "platform/engine/EngineThreadQueue.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {
std::mutex gMutex;
std::vector<std::function<void()>> gQueue;
}  // namespace

void performOnEngineThread(std::function<void()> work) {
  // An empty std::function would throw when the drain called it.
  if (!work) return;
  std::lock_guard<std::mutex> lock(gMutex);
  gQueue.push_back(std::move(work));
}

size_t drainEngineThreadQueue() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    batch.swap(gQueue);
  }
  // Runs with the mutex released, so work may queue more work without deadlocking; that lands in
  // gQueue for the next drain.
  for (auto& work : batch) work();
  return batch.size();
}

size_t pendingEngineThreadWork() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gQueue.size();
}

void clearEngineThreadQueue() {
  // Declared before the lock and so destroyed after it is released: destructors of captured
  // objects may use the queue.
  std::vector<std::function<void()>> dropped;
  std::lock_guard<std::mutex> lock(gMutex);
  dropped.swap(gQueue);
}

}  // namespace engine
