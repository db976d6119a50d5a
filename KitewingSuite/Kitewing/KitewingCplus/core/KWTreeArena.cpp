// Bump carving from chunks that each start with a head naming their arena; a value finds its head
// by the offset it keeps in its header. Under AddressSanitizer a gone value's header is poisoned,
// so a use after its last release is still reported although its chunk stays.
#include "KWTreeArena.h"

#include <algorithm>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define KW_ARENA_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KW_ARENA_POISONS 1
#endif
#endif
#ifdef KW_ARENA_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace {

// The first chunk of a small tree is sized from its hint, from this up to kChunkBytes.
constexpr size_t kSmallestChunk = 256;
std::atomic<size_t> gBytesHeld{0};

size_t roundUp(size_t bytes, size_t step) { return (bytes + step - 1) / step * step; }

// Chunks of the standard size that trees gave back, kept for the next tree: freed to the C
// library, a large tree's pages go back to the system, and the next parse faults every one of them
// in again. Kept ones are poisoned under AddressSanitizer, so a value used after its tree went is
// still reported.
class SpareChunks {
 public:
  static constexpr size_t kMostKept = 128;  // 8 MB of chunks

  static SpareChunks& instance() {
    static SpareChunks* spares = new SpareChunks();  // never destroyed: trees may go at exit
    return *spares;
  }
  void* take() {
    void* chunk = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (kept_.empty()) return nullptr;
      chunk = kept_.back();
      kept_.pop_back();
    }
#ifdef KW_ARENA_POISONS
    ASAN_UNPOISON_MEMORY_REGION(chunk, KWTreeArena::kChunkBytes);
#endif
    return chunk;
  }
  // False when enough are kept: the caller frees the chunk.
  bool keep(void* chunk) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (kept_.size() >= kMostKept) return false;
    if (kept_.capacity() == 0) kept_.reserve(kMostKept);
#ifdef KW_ARENA_POISONS
    ASAN_POISON_MEMORY_REGION(chunk, KWTreeArena::kChunkBytes);
#endif
    kept_.push_back(chunk);
    return true;
  }
  size_t count() {
    std::lock_guard<std::mutex> lock(mutex_);
    return kept_.size();
  }

 private:
  std::mutex mutex_;
  std::vector<void*> kept_;
};

}  // namespace

struct KWTreeArena::Chunk {
  Chunk* before;
  KWTreeArena* arena;
  size_t bytes;  // the chunk's whole size, head included
};

namespace {
constexpr size_t kHeadBytes = (sizeof(KWTreeArena::Chunk) + 7) / 8 * 8;
}

KWTreeArena* KWTreeArena::create(size_t sizeHint) {
  auto* arena = new KWTreeArena();
  arena->m_firstChunkBytes = std::clamp(roundUp(sizeHint, kAlignment) + kHeadBytes, kSmallestChunk, kChunkBytes);
  return arena;
}

KWTreeArena::~KWTreeArena() {
  for (Chunk* chunk = m_chunks; chunk != nullptr;) {
    Chunk* before = chunk->before;
    const size_t bytes = chunk->bytes;
#ifdef KW_ARENA_POISONS
    ASAN_UNPOISON_MEMORY_REGION(chunk, bytes);
#endif
    gBytesHeld.fetch_sub(bytes, std::memory_order_relaxed);
    if (bytes != kChunkBytes || !SpareChunks::instance().keep(chunk)) ::operator delete(static_cast<void*>(chunk));
    chunk = before;
  }
}

// The first chunk, or a chunk of kChunkBytes that takes over from the full one; a block larger
// than a quarter of that gets a chunk of its own behind the newest, which stays the one carved.
void* KWTreeArena::carveFromNewChunk(size_t bytes) {
  const bool own = m_chunks != nullptr && bytes > kChunkBytes / 4;
  const size_t fitting = bytes + kHeadBytes;
  const size_t chunkBytes = own ? fitting : std::max(m_chunks == nullptr ? m_firstChunkBytes : kChunkBytes, fitting);
  void* spare = chunkBytes == kChunkBytes ? SpareChunks::instance().take() : nullptr;
  auto* chunk = static_cast<Chunk*>(spare ? spare : ::operator new(chunkBytes));
  chunk->arena = this;
  chunk->bytes = chunkBytes;
  gBytesHeld.fetch_add(chunkBytes, std::memory_order_relaxed);
  char* room = reinterpret_cast<char*>(chunk) + kHeadBytes;
  if (own) {
    chunk->before = m_chunks->before;
    m_chunks->before = chunk;
    return room;
  }
  chunk->before = m_chunks;
  m_chunks = chunk;
  m_cursor = room + bytes;
  m_end = reinterpret_cast<char*>(chunk) + chunkBytes;
  return room;
}

void KWTreeArena::done() {
  // Each value that went before this took its one off already.
  m_holds.fetch_add(m_made, std::memory_order_relaxed);
  drop(kMakerHold);
}

KWTreeArena* KWTreeArena::of(const KWObject* value) {
  const char* head = reinterpret_cast<const char*>(value) - size_t(value->arenaOffset()) * kAlignment;
  return reinterpret_cast<const Chunk*>(head)->arena;
}

namespace {

// The arena of the outermost value this thread is destroying, and how many of its values went
// inside that destruction: the outer value's hold keeps the arena until they all go in one drop.
struct Destroying {
  KWTreeArena* arena;
  size_t gone;
};
thread_local Destroying tDestroying{nullptr, 0};

void poisonGone(KWObject* value) {
#ifdef KW_ARENA_POISONS
  ASAN_POISON_MEMORY_REGION(value, sizeof(KWObject));
#else
  (void)value;
#endif
}

}  // namespace

void KWTreeArena::destroyValue(KWObject* value) {
  KWTreeArena* arena = of(value);
  Destroying& destroying = tDestroying;
  if (destroying.arena == arena) {
    value->~KWObject();  // virtual: the value's own class is destroyed
    poisonGone(value);
    ++destroying.gone;
    return;
  }
  const Destroying outer = destroying;
  destroying = {arena, 0};
  value->~KWObject();
  const size_t holds = destroying.gone + 1;
  destroying = outer;
  poisonGone(value);
  arena->drop(holds);
}

void KWTreeArena::drop(size_t holds) {
  if (m_holds.fetch_sub(holds, std::memory_order_acq_rel) == holds) delete this;
}

size_t KWTreeArena::bytesHeld() { return gBytesHeld.load(std::memory_order_relaxed); }

size_t KWTreeArena::spareChunks() { return SpareChunks::instance().count(); }
