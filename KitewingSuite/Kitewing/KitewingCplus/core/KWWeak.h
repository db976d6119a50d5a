// KWWeak<T>: watches a KWObject without keeping it alive, and reads null once the object's last
// reference is gone (a delegate, an observer, a view a timer updates). The object and its handles
// share a KWWeakBlock that the object clears as it goes; a side table finds an object's block, so
// objects that are never watched carry no room for it.
#pragma once

#include <atomic>
#include <mutex>
#include <type_traits>
#include <utility>

#include "KWObject.h"
#include "KWRef.h"

// What an object and the handles watching it share. The object clears it before it is deleted;
// the last of the object and its handles frees it.
class KWWeakBlock {
 public:
  // The block of a live object (made on first use), with one more holder for the caller. Any
  // thread.
  static KWWeakBlock* watch(KWObject* object);
  // Called by a watched object once its last reference is gone: its block leaves the side table
  // and its handles read null.
  static void objectGone(KWObject* object);

  void addHolder() { m_holders.fetch_add(1, std::memory_order_relaxed); }
  void dropHolder();
  // True while the object has references. For the thread the object lives on: another thread may
  // release it right after.
  bool isLive() const;
  // Adds a reference for the caller while the object has one; safe on any thread for objects whose
  // count is (KWObjectTS).
  bool retainLive();

 private:
  friend struct KWWeakTable;
  explicit KWWeakBlock(KWObject* object) : m_object(object) {}

  std::atomic<KWObject*> m_object;
  // The next block of its chain in the side table, while the object lives.
  KWWeakBlock* m_next = nullptr;
  // The object, until it goes, and each handle.
  std::atomic<int> m_holders{1};
  // Keeps the object from being deleted while retainLive() takes its reference.
  std::mutex m_goneMutex;
};

template <typename T>
class KWWeak {
 public:
  KWWeak() = default;
  // Watching takes no reference, so a bare pointer comes in as it is; the object must be live. T
  // may be an interface (a delegate): a KWObject implementing it is watched; any other
  // implementation cannot tell when it goes, so the handle holds it as a plain pointer that its
  // owner withdraws (isWatched() is then false).
  KWWeak(T* object) : m_object(object), m_block(blockOf(object)) {}
  KWWeak(const KWWeak& other) : m_object(other.m_object), m_block(other.m_block) {
    if (m_block) m_block->addHolder();
  }
  KWWeak(KWWeak&& other) noexcept : m_object(other.m_object), m_block(other.m_block) {
    other.m_object = nullptr;
    other.m_block = nullptr;
  }
  KWWeak& operator=(KWWeak other) noexcept {
    std::swap(m_object, other.m_object);
    std::swap(m_block, other.m_block);
    return *this;
  }
  ~KWWeak() {
    if (m_block) m_block->dropHolder();
  }

  // The object, or null once it is gone. On the thread the object lives on.
  T* get() const { return m_object && (m_block ? m_block->isLive() : true) ? m_object : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  // A reference of the caller's own, or none once the object is gone (and for a handle that is
  // not watched); any thread for KWObjectTS.
  KWRef<T> lock() const { return m_block && m_block->retainLive() ? KWRef<T>::adopt(m_object) : KWRef<T>(); }
  void reset() { *this = KWWeak(); }
  // True when the handle reads null by itself once its object goes.
  bool isWatched() const { return m_block != nullptr; }

 private:
  // The KWObject behind the pointer, or null when the implementation is none.
  static KWObject* asObject(T* object) {
    if constexpr (std::is_base_of_v<KWObject, T>) {
      return object;
    } else {
      return dynamic_cast<KWObject*>(object);
    }
  }
  static KWWeakBlock* blockOf(T* object) {
    KWObject* watched = object ? asObject(object) : nullptr;
    return watched ? KWWeakBlock::watch(watched) : nullptr;
  }

  T* m_object = nullptr;
  KWWeakBlock* m_block = nullptr;
};
