// The queue behind CallbackQueue.h: a mutex-guarded list swapped out whole on each drain.
#include "jni/CallbackQueue.h"

#include <mutex>
#include <vector>

namespace jni {
namespace {
// Any thread may append here, and a drain takes the whole vector at once and runs it after letting
// go of the lock. A callback may therefore post again without deadlock.
std::mutex gMutex;
std::vector<std::function<void()>> gQueue;
}  // namespace

void postToEngineThread(std::function<void()> callback) {
  // An empty function is dropped here, since calling it during a drain would throw.
  if (!callback) return;
  std::lock_guard<std::mutex> lock(gMutex);
  gQueue.push_back(std::move(callback));
}

size_t drainEngineThreadQueue() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    batch.swap(gQueue);
  }
  for (auto& callback : batch) callback();
  return batch.size();
}

size_t pendingEngineThreadCallbacks() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gQueue.size();
}

void clearEngineThreadQueue() {
  // Declared before the lock, so the dropped callbacks are destroyed after the mutex is released.
  std::vector<std::function<void()>> dropped;
  std::lock_guard<std::mutex> lock(gMutex);
  dropped.swap(gQueue);
}

}  // namespace jni
