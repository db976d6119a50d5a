// Size-classed free lists per thread, refilled from and drained into a shared depot in batches.
#include "KWObjectPool.h"

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace {

constexpr size_t kGranule = KWObjectPool::kAlignment;
constexpr size_t kClasses = KWObjectPool::kMaxPooledSize / kGranule;
constexpr size_t kSlabBytes = 64 * 1024;
// A thread moves this many blocks to or from the depot at once, and keeps at most twice as many.
constexpr uint32_t kBatch = 256;

struct FreeBlock {
  FreeBlock* next;
};

size_t classOf(size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }
size_t blockSize(size_t sizeClass) { return (sizeClass + 1) * kGranule; }

// Linked batches of blocks per class with their lengths, shared by all threads; never destroyed,
// so blocks freed during the process's exit still have somewhere to go.
struct Batch {
  FreeBlock* head;
  uint32_t count;
};

struct Depot {
  std::mutex mutex;
  std::vector<Batch> batches[kClasses];
  // Loose blocks that did not make a whole batch (from threads that ended).
  FreeBlock* loose[kClasses] = {};
};

Depot& depot() {
  static Depot* instance = new Depot();
  return *instance;
}

// Trivially destructible, so reaching it costs no guard; the flusher below hands its blocks to the
// depot when the thread ends. count is the exact length of each list.
struct ThreadLists {
  FreeBlock* head[kClasses];
  uint32_t count[kClasses];
  bool registered;
  bool ended;
};
thread_local ThreadLists tlsLists;

void flushAll(ThreadLists& lists) {
  Depot& d = depot();
  std::lock_guard<std::mutex> lock(d.mutex);
  for (size_t c = 0; c < kClasses; ++c) {
    FreeBlock* block = lists.head[c];
    while (block != nullptr) {
      FreeBlock* next = block->next;
      block->next = d.loose[c];
      d.loose[c] = block;
      block = next;
    }
    lists.head[c] = nullptr;
    lists.count[c] = 0;
  }
}

struct Flusher {
  ~Flusher() {
    flushAll(tlsLists);
    tlsLists.ended = true;
  }
};

void registerThread(ThreadLists& lists) {
  if (lists.registered) return;
  lists.registered = true;
  static thread_local Flusher flusher;
  (void)flusher;
}

// Fills the thread's empty list of class c: a batch from the depot, loose blocks, or a new slab.
void refill(ThreadLists& lists, size_t c) {
  Depot& d = depot();
  {
    std::lock_guard<std::mutex> lock(d.mutex);
    if (!d.batches[c].empty()) {
      lists.head[c] = d.batches[c].back().head;
      lists.count[c] = d.batches[c].back().count;
      d.batches[c].pop_back();
      return;
    }
    if (d.loose[c] != nullptr) {
      uint32_t n = 0;
      FreeBlock* head = d.loose[c];
      FreeBlock* last = head;
      while (n + 1 < kBatch && last->next != nullptr) {
        last = last->next;
        ++n;
      }
      d.loose[c] = last->next;
      last->next = nullptr;
      lists.head[c] = head;
      lists.count[c] = n + 1;
      return;
    }
  }
  const size_t size = blockSize(c);
  char* slab = static_cast<char*>(::operator new(kSlabBytes));
  const size_t n = kSlabBytes / size;
  FreeBlock* head = nullptr;
  for (size_t i = n; i-- > 0;) {
    FreeBlock* block = reinterpret_cast<FreeBlock*>(slab + i * size);
    block->next = head;
    head = block;
  }
  lists.head[c] = head;
  lists.count[c] = static_cast<uint32_t>(n);
}

// Keeps the kBatch most recently freed blocks (likely still in the cache) and moves the older
// ones to the depot as one batch. The list holds more than kBatch blocks.
void drain(ThreadLists& lists, size_t c) {
  FreeBlock* last = lists.head[c];
  for (uint32_t i = 1; i < kBatch; ++i) last = last->next;
  const Batch older{last->next, lists.count[c] - kBatch};
  last->next = nullptr;
  lists.count[c] = kBatch;
  Depot& d = depot();
  std::lock_guard<std::mutex> lock(d.mutex);
  d.batches[c].push_back(older);
}

}  // namespace

void* KWObjectPool::allocate(size_t size) {
  if (size > kMaxPooledSize) return ::operator new(size);
  ThreadLists& lists = tlsLists;
  const size_t c = classOf(size);
  if (lists.head[c] == nullptr) {
    if (lists.ended) return ::operator new(blockSize(c));
    registerThread(lists);
    refill(lists, c);
  }
  FreeBlock* block = lists.head[c];
  lists.head[c] = block->next;
  // Reused blocks lie wherever their objects were freed: fetch the next one's link early.
  __builtin_prefetch(lists.head[c]);
  --lists.count[c];
  return block;
}

void KWObjectPool::deallocate(void* block, size_t size) {
  if (block == nullptr) return;
  if (size > kMaxPooledSize) {
    ::operator delete(block);
    return;
  }
  ThreadLists& lists = tlsLists;
  const size_t c = classOf(size);
  FreeBlock* freed = static_cast<FreeBlock*>(block);
  if (lists.ended) {
    // The thread is past its own lists: straight to the depot.
    Depot& d = depot();
    std::lock_guard<std::mutex> lock(d.mutex);
    freed->next = d.loose[c];
    d.loose[c] = freed;
    return;
  }
  registerThread(lists);
  freed->next = lists.head[c];
  lists.head[c] = freed;
  if (++lists.count[c] >= 2 * kBatch) drain(lists, c);
}

