// The reference-counted base of every in-house object, with the small value protocol
// (class id, string form, raw value, ordering, debug text) that lets boxed values share containers.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "KWObjectPool.h"

class KWTreeArena;
class KWWeakBlock;

class KWObject {
 public:
  // Class id of every class that is not a boxed value or a container.
  static constexpr int16_t kNoClassId = -1;

  KWObject() = default;
  KWObject(const KWObject&) = delete;
  KWObject& operator=(const KWObject&) = delete;
  virtual ~KWObject();

  // In optimised builds in-house objects live in KWObjectPool's storage; the size the destructor
  // passes picks the block. Over-aligned classes keep the heap's aligned storage.
  static void* operator new(size_t size) {
    return KWObjectPool::kPoolsObjects ? KWObjectPool::allocate(size) : ::operator new(size);
  }
  static void operator delete(void* block, size_t size) {
    if (KWObjectPool::kPoolsObjects) {
      KWObjectPool::deallocate(block, size);
    } else {
      ::operator delete(block);
    }
  }
  static void* operator new(size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
  static void operator delete(void* block, std::align_val_t alignment) { ::operator delete(block, alignment); }

  virtual int16_t getCID() const;
  // The string form; empty for every class without a value of its own.
  virtual std::string toStr() const;
  // Untyped pointer to the stored value, read by class id; meaningless for the base.
  virtual const void* getDynValue() const;
  // True when this object sorts before other in the requested order. Objects of different
  // classes order by class id; objects of one class without a value never order.
  virtual bool compare(const KWObject* other, bool caseSensitive, bool descending) const;
  virtual std::string debugVal() const;

  // A new object starts with one reference, owned by its creator; the release that brings the
  // count to zero deletes the object. Virtual so that a class guarding its count (KWObjectTS)
  // keeps its guard when reached through a KWObject*.
  virtual void retain() {
    checkLive("retain of a released object");
    ++m_retainCount;
  }
  virtual void release() {
    checkLive("release of a released object");
    if (--m_retainCount == 0) destroy();
  }
  int32_t getRetainCount() const { return m_retainCount; }

 protected:
  // True when two objects are of different classes; then *result holds their class-id order.
  bool orderByClass(const KWObject* other, bool descending, bool* result) const;

  // Under FARM_CHECKED_REFCOUNT a count below one before a retain or release aborts.
  void checkLive(const char* fault) const {
#ifdef FARM_CHECKED_REFCOUNT
    if (m_retainCount < 1) refCountFault(fault);
#else
    (void)fault;
#endif
  }
  [[noreturn]] void refCountFault(const char* fault) const;
  // After the last release: weak handles read null from here on, then the object is deleted (or,
  // for a value of a parsed tree, destroyed in place and given back to its arena).
  void destroy();

  int32_t m_retainCount = 1;

 private:
  friend class KWTreeArena;
  friend class KWWeakBlock;
  // Takes a reference only while the count is above zero (a weak handle's lock); false after the
  // last release. Virtual so that KWObjectTS takes its lock.
  virtual bool retainIfLive();
  // Tells the weak handles, if any, that the object is gone.
  void clearWeakHandles();

  // Set in m_arenaWord while the weak handles' block of the object is in their side table.
  static constexpr uint32_t kWatchedBit = uint32_t(1) << 31;
  // For a value of a parsed tree, how far (in 8-byte steps) the head of its arena chunk lies
  // before it; zero on the heap.
  uint32_t arenaOffset() const { return m_arenaWord.load(std::memory_order_relaxed) & ~kWatchedBit; }

  // The arena offset and kWatchedBit, in the room the count leaves before the end of the header.
  // Atomic: a weak handle may be made on another thread.
  std::atomic<uint32_t> m_arenaWord{0};
};
