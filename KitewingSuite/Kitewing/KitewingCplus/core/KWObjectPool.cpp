// Size-classed free lists per thread, refilled from and drained into a shared depot in batches.
// The depot files the free blocks it holds under their slabs and frees a slab once all are back.
#include "KWObjectPool.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>

namespace {

constexpr size_t kGranule = KWObjectPool::kAlignment;
constexpr size_t kClasses = KWObjectPool::kMaxPooledSize / kGranule;
constexpr size_t kSlabBytes = KWObjectPool::kSlabBytes;
// A thread moves this many blocks to or from the depot at once, and keeps at most twice as many.
constexpr uint32_t kBatch = 256;

struct FreeBlock {
  FreeBlock* next;
};

size_t classOf(size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }
size_t blockSize(size_t sizeClass) { return (sizeClass + 1) * kGranule; }

// The head of every slab, its blocks after it. Every field is the depot's, under its mutex: free
// and freeCount are the slab's blocks that lie in the depot; prev and next link the slabs of one
// class that have any there.
struct Slab {
  Slab* prev;
  Slab* next;
  FreeBlock* free;
  uint32_t freeCount;
  uint32_t capacity;
};
constexpr size_t kSlabHeader = (sizeof(Slab) + kGranule - 1) / kGranule * kGranule;
static_assert(kSlabHeader + KWObjectPool::kMaxPooledSize <= kSlabBytes, "a slab holds blocks");
static_assert((kSlabBytes & (kSlabBytes - 1)) == 0, "slabs are found by masking an address");

Slab* slabOf(const void* block) {
  return reinterpret_cast<Slab*>(reinterpret_cast<uintptr_t>(block) & ~uintptr_t(kSlabBytes - 1));
}

// Shared by all threads and never destroyed, so blocks freed during the process's exit still have
// somewhere to go.
struct Depot {
  std::mutex mutex;
  // Per class, the slabs with free blocks here, in the order they got them: refills take from the
  // front, which leaves the later ones a chance to fill up and go.
  Slab* first[kClasses] = {};
  Slab* last[kClasses] = {};
  std::atomic<size_t> bytesHeld{0};
};

Depot& depot() {
  static Depot* instance = new Depot();
  return *instance;
}

// A new slab of class c with all its blocks in one list, none of them in the depot.
FreeBlock* newSlab(size_t c, uint32_t* count) {
  Slab* slab = static_cast<Slab*>(::operator new(kSlabBytes, std::align_val_t(kSlabBytes)));
  const size_t size = blockSize(c);
  const uint32_t n = static_cast<uint32_t>((kSlabBytes - kSlabHeader) / size);
  *slab = Slab{nullptr, nullptr, nullptr, 0, n};
  depot().bytesHeld.fetch_add(kSlabBytes, std::memory_order_relaxed);
  char* blocks = reinterpret_cast<char*>(slab) + kSlabHeader;
  FreeBlock* head = nullptr;
  for (uint32_t i = n; i-- > 0;) {
    FreeBlock* block = reinterpret_cast<FreeBlock*>(blocks + i * size);
    block->next = head;
    head = block;
  }
  *count = n;
  return head;
}

// The rest, under the depot's mutex.
void unlinkSlab(Depot& d, size_t c, Slab* slab) {
  (slab->prev != nullptr ? slab->prev->next : d.first[c]) = slab->next;
  (slab->next != nullptr ? slab->next->prev : d.last[c]) = slab->prev;
}

void linkSlab(Depot& d, size_t c, Slab* slab) {
  slab->prev = d.last[c];
  slab->next = nullptr;
  (d.last[c] != nullptr ? d.last[c]->next : d.first[c]) = slab;
  d.last[c] = slab;
}

// A free block of class c joins its slab in the depot; the slab goes once it has all of them.
void putBack(Depot& d, size_t c, FreeBlock* block) {
  Slab* slab = slabOf(block);
  block->next = slab->free;
  slab->free = block;
  if (slab->freeCount++ == 0) linkSlab(d, c, slab);
  if (slab->freeCount < slab->capacity) return;
  unlinkSlab(d, c, slab);
  ::operator delete(slab, std::align_val_t(kSlabBytes));
  d.bytesHeld.fetch_sub(kSlabBytes, std::memory_order_relaxed);
}

void putBackList(Depot& d, size_t c, FreeBlock* block) {
  while (block != nullptr) {
    FreeBlock* next = block->next;
    putBack(d, c, block);
    block = next;
  }
}

// Moves up to want blocks of class c from the depot onto *head; returns how many.
uint32_t takeFromDepot(Depot& d, size_t c, FreeBlock** head, uint32_t want) {
  uint32_t taken = 0;
  while (taken < want && d.first[c] != nullptr) {
    Slab* slab = d.first[c];
    while (taken < want && slab->free != nullptr) {
      FreeBlock* block = slab->free;
      slab->free = block->next;
      block->next = *head;
      *head = block;
      --slab->freeCount;
      ++taken;
    }
    if (slab->freeCount == 0) unlinkSlab(d, c, slab);
  }
  return taken;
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
    putBackList(d, c, lists.head[c]);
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

// Fills the thread's empty list of class c: a batch from the depot, or a new slab.
void refill(ThreadLists& lists, size_t c) {
  Depot& d = depot();
  {
    std::lock_guard<std::mutex> lock(d.mutex);
    lists.count[c] = takeFromDepot(d, c, &lists.head[c], kBatch);
    if (lists.count[c] > 0) return;
  }
  lists.head[c] = newSlab(c, &lists.count[c]);
}

// Keeps the kBatch most recently freed blocks (likely still in the cache) and moves the older
// ones to the depot. The list holds more than kBatch blocks.
void drain(ThreadLists& lists, size_t c) {
  FreeBlock* last = lists.head[c];
  for (uint32_t i = 1; i < kBatch; ++i) last = last->next;
  FreeBlock* older = last->next;
  last->next = nullptr;
  lists.count[c] = kBatch;
  Depot& d = depot();
  std::lock_guard<std::mutex> lock(d.mutex);
  putBackList(d, c, older);
}

// A block for a thread past its own lists, straight from the depot.
void* allocateEnded(size_t c) {
  Depot& d = depot();
  std::lock_guard<std::mutex> lock(d.mutex);
  FreeBlock* block = nullptr;
  if (takeFromDepot(d, c, &block, 1) == 1) return block;
  uint32_t count = 0;
  block = newSlab(c, &count);
  putBackList(d, c, block->next);
  return block;
}

}  // namespace

void* KWObjectPool::allocate(size_t size) {
  if (size > kMaxPooledSize) return ::operator new(size);
  ThreadLists& lists = tlsLists;
  const size_t c = classOf(size);
  if (lists.head[c] == nullptr) {
    if (lists.ended) return allocateEnded(c);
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
    putBack(d, c, freed);
    return;
  }
  registerThread(lists);
  freed->next = lists.head[c];
  lists.head[c] = freed;
  if (++lists.count[c] >= 2 * kBatch) drain(lists, c);
}

size_t KWObjectPool::bytesHeld() { return depot().bytesHeld.load(std::memory_order_relaxed); }

void KWObjectPool::releaseCached() {
  ThreadLists& lists = tlsLists;
  if (!lists.registered || lists.ended) return;
  flushAll(lists);
}
