// KWTreeArena: the storage of one parsed tree. Its values and their entry and slot storage are
// carved from a few chunks; a value that goes runs its destructor in place, and the chunks go
// back to the heap with the last value (a value retained out of the tree keeps them all).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "KWObject.h"

class KWTreeArena {
 public:
  // Chunks after the first are this large; a larger block gets a chunk of its own.
  static constexpr size_t kChunkBytes = 64 * 1024;

  // A new arena whose first chunk suits a tree of about sizeHint bytes. Its maker holds it (as if
  // it were one more value) until done().
  static KWTreeArena* create(size_t sizeHint);
  KWTreeArena(const KWTreeArena&) = delete;
  KWTreeArena& operator=(const KWTreeArena&) = delete;

  // The maker's hold ends; with no value left the arena goes. Nothing is carved after this.
  void done();

  // A new T in the arena, with one reference owned by the caller, like new T. Only the maker
  // carves, on one thread; values may go on any thread.
  template <class T, class... Args>
  T* make(Args&&... args) {
    static_assert(alignof(T) <= kAlignment, "arena values need no more than the arena's alignment");
    void* block = carve(sizeof(T));
    T* value = ::new (block) T(std::forward<Args>(args)...);
    adopt(value);
    return value;
  }
  // Uninitialised room for n objects of T (entry or slot storage), valid while the arena lives.
  template <class T>
  T* room(size_t n) {
    static_assert(alignof(T) <= kAlignment, "arena storage needs no more than the arena's alignment");
    return static_cast<T*>(carve(n * sizeof(T)));
  }

  // The arena of a value it made.
  static KWTreeArena* of(const KWObject* value);
  // After the last release of a value it made: runs the value's destructor in place and gives
  // back its hold. The values of the same arena that go inside that destructor (a released map's
  // members, and theirs) give theirs back with it in one step.
  static void destroyValue(KWObject* value);
  // Bytes of chunks all arenas hold from the heap now; spare chunks are not counted.
  static size_t bytesHeld();
  // Chunks of kChunkBytes that went with their trees and wait for the next one (a bounded number).
  static size_t spareChunks();

  struct Chunk;

 private:
  static constexpr size_t kAlignment = 8;

  KWTreeArena() = default;
  ~KWTreeArena();

  // Inline: a parse carves and adopts once per value.
  void* carve(size_t bytes) {
    bytes = (bytes + kAlignment - 1) / kAlignment * kAlignment;
    if (static_cast<size_t>(m_end - m_cursor) < bytes) return carveFromNewChunk(bytes);
    void* block = m_cursor;
    m_cursor += bytes;
    return block;
  }
  void* carveFromNewChunk(size_t bytes);
  void adopt(KWObject* value) {
    static_assert(kChunkBytes / kAlignment < KWObject::kWatchedBit, "an offset leaves the watched bit free");
    // The value was carved from the newest chunk.
    const auto offset = static_cast<size_t>(reinterpret_cast<char*>(value) - reinterpret_cast<char*>(m_chunks));
    // Only this thread knows the new value, so a plain store keeps the bit of a handle its
    // constructor made.
    const uint32_t word = value->m_arenaWord.load(std::memory_order_relaxed);
    value->m_arenaWord.store(word | static_cast<uint32_t>(offset / kAlignment), std::memory_order_relaxed);
    ++m_made;
  }
  void drop(size_t holds);

  // While the maker carves, kMakerHold stands for it and for every value it made, which it counts
  // alone in m_made (no locked add per value); done() turns that into the count of living values.
  // A value that goes takes one off at once, on whichever thread.
  static constexpr size_t kMakerHold = size_t(1) << 62;
  std::atomic<size_t> m_holds{kMakerHold};
  size_t m_made = 0;
  Chunk* m_chunks = nullptr;  // owned: the newest first, each linking the one before
  char* m_cursor = nullptr;   // free room of the newest chunk
  char* m_end = nullptr;
  size_t m_firstChunkBytes = 0;
};
