// Storage of the small in-house objects (boxed values, containers): blocks up to kMaxPooledSize
// bytes come from per-thread free lists carved out of large slabs, so building and freeing a big
// tree costs no heap call per object; a block freed on another thread joins that thread's list,
// and a thread's lists go to a shared depot when it ends. A slab goes back to the heap as soon as
// every one of its blocks is free in the depot. Larger sizes go to the heap.
#pragma once

#include <cstddef>

class KWObjectPool {
 public:
  static constexpr size_t kMaxPooledSize = 128;
  // Blocks are aligned to this (every in-house object needs no more).
  static constexpr size_t kAlignment = 8;
  // Slabs are this large and aligned to their size, so a block finds its slab by its address.
  static constexpr size_t kSlabBytes = 64 * 1024;

  // Whether KWObject takes its storage here: optimised builds only. Debug and sanitizer builds use
  // the plain heap, so leaks and use-after-free stay visible.
#if defined(NDEBUG) && !defined(FARM_CHECKED_REFCOUNT) && !defined(__SANITIZE_ADDRESS__)
  static constexpr bool kPoolsObjects = true;
#else
  static constexpr bool kPoolsObjects = false;
#endif

  KWObjectPool() = delete;

  static void* allocate(size_t size);
  // size is the one given to allocate.
  static void deallocate(void* block, size_t size);

  // Bytes of slabs the pool holds from the heap now, over all threads.
  static size_t bytesHeld();
  // Hands the calling thread's free blocks to the depot, so that the slabs they alone kept go
  // back; a thread does this by itself when it ends. Its next allocations refill from the depot.
  static void releaseCached();
};
