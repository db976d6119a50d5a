// Storage of the small in-house objects (boxed values, containers). Optimised builds take blocks
// up to kMaxPooledSize bytes from per-thread free lists carved out of large slabs, so building and
// freeing a big tree costs no heap call per object; a block freed on another thread joins that
// thread's list. Slabs are kept for reuse, never handed back. Debug and sanitizer builds use the
// plain heap, so leaks and use-after-free stay visible.
#pragma once

#include <cstddef>

class KWObjectPool {
 public:
  static constexpr size_t kMaxPooledSize = 128;

  KWObjectPool() = delete;

  static void* allocate(size_t size);
  // size is the one given to allocate.
  static void deallocate(void* block, size_t size);
  // True when this build pools at all.
  static bool pooling();
};
