// KWSharedSlot: where a shared instance lives: made on first use under a lock, and dropped
// (released when it is a KWObject, deleted otherwise) by the ordered teardown. A slot at
// namespace scope is constant-initialised, so it is ready before any static constructor runs.
#pragma once

#include <mutex>
#include <type_traits>

#include "KWObject.h"

template <class T>
class KWSharedSlot {
 public:
  constexpr KWSharedSlot() = default;
  KWSharedSlot(const KWSharedSlot&) = delete;
  KWSharedSlot& operator=(const KWSharedSlot&) = delete;

  // The instance, made by make() when there is none.
  template <class Make>
  T* get(Make make) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (instance_ == nullptr) instance_ = make();
    return instance_;
  }

  // The instance, or null when none is made; never makes one.
  T* existing() {
    std::lock_guard<std::mutex> lock(mutex_);
    return instance_;
  }

  // Forgets the instance without releasing it, when it is still the one held; for an instance
  // whose owner releases it (or that is being destroyed).
  void forget(T* instance) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (instance_ == instance) instance_ = nullptr;
  }

  // Drops the instance outside the lock, so its destructor may use other shared instances.
  void purge() {
    T* instance;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      instance = instance_;
      instance_ = nullptr;
    }
    if (instance == nullptr) return;
    if constexpr (std::is_base_of_v<KWObject, T>) {
      instance->release();
    } else {
      delete instance;
    }
  }

 private:
  std::mutex mutex_;
  T* instance_ = nullptr;
};
