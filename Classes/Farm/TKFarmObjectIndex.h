// TKFarmObjectIndex: the farm layer's children bucketed by position in square cells, so a frame
// walks only the objects near the visible rectangle. Children that are not placed by position
// (scenery, effects, animals carried over the farm) are kept apart and always walked.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/Forward.h"
#include "platform/engine/Types.h"

class TKFarmObjectIndex {
 public:
  // Layer points per cell side: a few cells span the window at any zoom the farm allows.
  static constexpr float kCellSize = 256.0f;

  // A child placed by its position; extent is the size its culling reads (the largest one seen
  // widens every query, so a tall object is found while any part of it may show).
  void addPlaced(engine::Node* child, const engine::Size& extent);
  // A child walked every frame, wherever it is.
  void addAlways(engine::Node* child);
  // Room for this many children in all, so a farm built at once is not filed again as it grows.
  void reserve(size_t children) { m_entries.reserve(children); }
  void remove(engine::Node* child);
  // Files a placed child again under its current position.
  void moved(engine::Node* child, const engine::Size& extent);
  bool isPlaced(engine::Node* child) const;
  // Another size read for a placed child; it only ever widens the queries.
  void extentChanged(const engine::Size& extent);
  const engine::Size& largestExtent() const { return m_largest; }

  // Appends, in drawing order (z, then arrival), the always-walked children and the placed ones
  // whose position lies in the rectangle (layer space). Repeating the query with nothing changed
  // costs a copy.
  void collect(const engine::Rect& area, std::vector<engine::Node*>* out);

  size_t size() const { return m_entries.size(); }

 private:
  struct Entry {
    int64_t cell = 0;
    uint32_t slot = 0;  // index in the cell's list, or in the always-walked list
    bool placed = false;
  };
  // Child to entry in one flat array (open addressing, linear probing): a farm of thousands is
  // filed without an allocation per child. Entry pointers last until the next insert or erase.
  class Entries {
   public:
    Entry* find(const engine::Node* child);
    const Entry* find(const engine::Node* child) const;
    // The child's entry, new (value-initialised) when added is set.
    Entry* insert(engine::Node* child, bool* added);
    void erase(const engine::Node* child);
    void reserve(size_t children);
    size_t size() const { return m_count; }

   private:
    struct Slot {
      engine::Node* child = nullptr;  // null: free
      Entry entry;
    };
    size_t home(const engine::Node* child) const;
    size_t locate(const engine::Node* child) const;  // the child's slot, or the free one it would take
    void grow(size_t slots);

    std::vector<Slot> m_slots;  // a power of two in size, at most half full
    size_t m_count = 0;
  };
  // Non-finite positions fall in a cell of their own that every query visits.
  static int64_t cellOf(const engine::Point& position);
  void file(engine::Node* child, Entry* entry);
  void unfile(const Entry& entry);
  void changed() { ++m_version; }

  Entries m_entries;
  std::unordered_map<int64_t, std::vector<engine::Node*>> m_cells;
  std::vector<engine::Node*> m_always;
  engine::Size m_largest;
  uint64_t m_version = 1;
  // The last query's answer, reused while neither the index nor the rectangle changed.
  uint64_t m_cachedVersion = 0;
  engine::Rect m_cachedArea;
  std::vector<engine::Node*> m_cached;
};
