// Storage of the small in-house objects (boxed values, containers): blocks up to kMaxPooledSize
// bytes come from per-thread free lists carved out of large slabs, so building and freeing a big
// tree costs no heap call per object; a block freed on another thread joins that thread's list,
// and a thread's lists go to a shared depot when it ends. Slabs are kept for reuse, never handed
// back. Larger sizes go to the heap.
#pragma once

#include <cstddef>

class KWObjectPool {
 public:
  static constexpr size_t kMaxPooledSize = 128;
  // Blocks are aligned to this (every in-house object needs no more).
  static constexpr size_t kAlignment = 8;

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
};
