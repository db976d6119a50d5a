// TKFarmObjectIndex: filing children by cell and answering a frame's rectangle.
#include "TKFarmObjectIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Node.h"

namespace {

// Finds the farm nodes whose positions lie in a rectangle without testing every node. Placed nodes
// are listed by square cell in m_cells, the others in m_always, and a hash table of entries
// remembers the list and slot of each node, so that it can be taken out without a search.
// collect() gathers the lists that a rectangle touches, sorts them in drawing order and keeps the
// answer for the next equal request. The lists hold bare pointers, so a node must be removed
// before it is destroyed, and its moves must be reported through moved().
constexpr int64_t kUnboundedCell = std::numeric_limits<int64_t>::min();
// Cell coordinates are kept within this range, so far-off positions share the edge cells.
constexpr double kCellLimit = 1 << 30;

int32_t cellCoordinate(float value) {
  // Rounding down keeps cells equally wide across zero; cutting off the fraction would put
  // positions just below and just above zero in one cell. cellOf keeps NaN positions away, as the
  // clamp would not bound them.
  const double cell = std::floor(static_cast<double>(value) / TKFarmObjectIndex::kCellSize);
  return static_cast<int32_t>(std::clamp(cell, -kCellLimit, kCellLimit));
}

int64_t cellKey(int32_t x, int32_t y) {
  // The y passes through uint32_t so that a negative one does not spill into the half that holds
  // x: (1, -1) gives 0x00000001FFFFFFFF. With x held within 2^30 either way, no key can equal
  // kUnboundedCell.
  return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y));
}

bool drawsBefore(const engine::Node* a, const engine::Node* b) {
  // Equal z orders fall back on arrival, because std::sort does not preserve the order of equal
  // elements.
  return a->getZOrder() != b->getZOrder() ? a->getZOrder() < b->getZOrder() : a->arrivalOrder() < b->arrivalOrder();
}

bool sameArea(const engine::Rect& a, const engine::Rect& b) {
  return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
         a.size.height == b.size.height;
}

}  // namespace

// ---- the entries ----

size_t TKFarmObjectIndex::Entries::home(const engine::Node* child) const {
  // Nodes lie a few hundred bytes apart: mix the address so neighbours spread over the table.
  const uint64_t mixed = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(child)) * 0x9E3779B97F4A7C15ull;
  // The mask works as a remainder only while the number of slots is a power of two, which insert
  // and reserve keep by doubling from 16. The table must not be empty here.
  return static_cast<size_t>(mixed >> 32) & (m_slots.size() - 1);
}

size_t TKFarmObjectIndex::Entries::locate(const engine::Node* child) const {
  // Probes from the home slot to the child or to the first free slot, which is where the child
  // would go. The loop ends because the table is never more than half full.
  const size_t mask = m_slots.size() - 1;
  size_t at = home(child);
  while (m_slots[at].child && m_slots[at].child != child) at = (at + 1) & mask;
  return at;
}

TKFarmObjectIndex::Entry* TKFarmObjectIndex::Entries::find(const engine::Node* child) {
  return const_cast<Entry*>(static_cast<const Entries*>(this)->find(child));
}

const TKFarmObjectIndex::Entry* TKFarmObjectIndex::Entries::find(const engine::Node* child) const {
  // The count test also covers a table that has no slots yet, for which locate would have no valid
  // mask.
  if (!child || m_count == 0) return nullptr;
  const Slot& slot = m_slots[locate(child)];
  return slot.child ? &slot.entry : nullptr;
}

TKFarmObjectIndex::Entry* TKFarmObjectIndex::Entries::insert(engine::Node* child, bool* added) {
  *added = false;
  if (!child) return nullptr;
  // Growth comes before the slot is chosen, since it moves the entries. With 16 slots the ninth
  // child makes 18 > 16 and doubles the table. An entry pointer therefore holds good only until
  // the next insert, erase or reserve.
  if ((m_count + 1) * 2 > m_slots.size()) grow(std::max<size_t>(16, m_slots.size() * 2));
  Slot& slot = m_slots[locate(child)];
  if (!slot.child) {
    slot.child = child;
    slot.entry = Entry();
    ++m_count;
    *added = true;
  }
  return &slot.entry;
}

// Frees the slot and shifts back the entries after it that would no longer be found.
void TKFarmObjectIndex::Entries::erase(const engine::Node* child) {
  if (!child || m_count == 0) return;
  size_t hole = locate(child);
  if (!m_slots[hole].child) return;
  const size_t mask = m_slots.size() - 1;
  for (size_t at = (hole + 1) & mask; m_slots[at].child; at = (at + 1) & mask) {
    const size_t wanted = home(m_slots[at].child);
    // The entry stays while its home lies cyclically after the hole, up to where it is.
    const bool stays = hole < at ? (hole < wanted && wanted <= at) : (hole < wanted || wanted <= at);
    if (stays) continue;
    m_slots[hole] = m_slots[at];
    hole = at;
  }
  m_slots[hole] = Slot();
  --m_count;
}

void TKFarmObjectIndex::Entries::reserve(size_t children) {
  size_t slots = 16;
  while (slots < children * 2) slots *= 2;
  if (slots > m_slots.size()) grow(slots);
}

void TKFarmObjectIndex::Entries::grow(size_t slots) {
  std::vector<Slot> old(slots);
  old.swap(m_slots);
  for (const Slot& slot : old) {
    // Each entry is placed anew because its home depends on the number of slots.
    if (slot.child) m_slots[locate(slot.child)] = slot;
  }
}

// ---- the index ----

int64_t TKFarmObjectIndex::cellOf(const engine::Point& position) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return kUnboundedCell;
  return cellKey(cellCoordinate(position.x), cellCoordinate(position.y));
}

void TKFarmObjectIndex::addPlaced(engine::Node* child, const engine::Size& extent) {
  if (!child) return;
  bool added = false;
  Entry* entry = m_entries.insert(child, &added);
  // A child already known stays as it is, so a second call neither refiles it nor turns an
  // always-drawn child into a placed one.
  if (!added) return;
  entry->placed = true;
  extentChanged(extent);
  file(child, entry);
  changed();
}

void TKFarmObjectIndex::addAlways(engine::Node* child) {
  bool added = false;
  Entry* entry = m_entries.insert(child, &added);
  if (!added) return;
  entry->slot = static_cast<uint32_t>(m_always.size());
  m_always.push_back(child);
  changed();
}

void TKFarmObjectIndex::remove(engine::Node* child) {
  Entry* entry = m_entries.find(child);
  if (!entry) return;
  // The entry is still needed to find the list, and erase may shift another entry into its slot,
  // so the list is put right first.
  unfile(*entry);
  m_entries.erase(child);
  changed();
}

void TKFarmObjectIndex::moved(engine::Node* child, const engine::Size& extent) {
  Entry* entry = m_entries.find(child);
  if (!entry || !entry->placed) return;
  extentChanged(extent);
  changed();  // the position filters the answer even within one cell
  if (cellOf(child->getPosition()) == entry->cell) return;
  unfile(*entry);
  file(child, entry);
}

bool TKFarmObjectIndex::isPlaced(engine::Node* child) const {
  const Entry* entry = m_entries.find(child);
  return entry && entry->placed;
}

void TKFarmObjectIndex::extentChanged(const engine::Size& extent) {
  const float width = std::isfinite(extent.width) ? std::fabs(extent.width) : 0;
  const float height = std::isfinite(extent.height) ? std::fabs(extent.height) : 0;
  if (width <= m_largest.width && height <= m_largest.height) return;
  // Width and height grow separately and do not shrink when a child leaves: 40 x 10 followed by 20
  // x 30 gives 40 x 30.
  m_largest = engine::Size(std::max(width, m_largest.width), std::max(height, m_largest.height));
  changed();
}

void TKFarmObjectIndex::file(engine::Node* child, Entry* entry) {
  // The cell is remembered because the node's position may already have changed when unfile looks
  // for its list.
  entry->cell = cellOf(child->getPosition());
  std::vector<engine::Node*>& list = m_cells[entry->cell];
  entry->slot = static_cast<uint32_t>(list.size());
  list.push_back(child);
}

// Swaps the last of the entry's list into its slot.
void TKFarmObjectIndex::unfile(const Entry& entry) {
  std::vector<engine::Node*>* list = &m_always;
  auto cell = m_cells.end();
  if (entry.placed) {
    cell = m_cells.find(entry.cell);
    if (cell == m_cells.end()) return;
    list = &cell->second;
  }
  // Taking A out of A, B, C leaves C, B, and C's entry gets slot 0. If the child is itself the
  // last, it is written over itself and then popped.
  engine::Node* last = list->back();
  (*list)[entry.slot] = last;
  if (Entry* moved = m_entries.find(last)) moved->slot = entry.slot;
  list->pop_back();
  // Empty cells are dropped, so the size of m_cells is the number of occupied cells that collect
  // weighs against the rectangle.
  if (cell != m_cells.end() && list->empty()) m_cells.erase(cell);
}

// Positions alone are tested: the area is not widened by m_largest here, so a node that reaches
// into it from outside is not reported.
void TKFarmObjectIndex::collect(const engine::Rect& area, std::vector<engine::Node*>* out) {
  if (m_cachedVersion != m_version || !sameArea(area, m_cachedArea)) {
    m_cached.assign(m_always.begin(), m_always.end());
    auto take = [&](const std::vector<engine::Node*>& list, bool filter) {
      for (engine::Node* child : list) {
        if (!filter || area.containsPoint(child->getPosition())) m_cached.push_back(child);
      }
    };
    if (auto unbounded = m_cells.find(kUnboundedCell); unbounded != m_cells.end()) take(unbounded->second, false);
    const int32_t x0 = cellCoordinate(area.getMinX()), x1 = cellCoordinate(area.getMaxX());
    const int32_t y0 = cellCoordinate(area.getMinY()), y1 = cellCoordinate(area.getMaxY());
    // Counted in double because the distance between the outermost cells, 2^31, does not fit an
    // int32_t.
    const double spanned = (double(x1) - x0 + 1) * (double(y1) - y0 + 1);
    // Takes the shorter walk: a rectangle of 5 x 4 cells means 20 lookups, so with 12 occupied
    // cells the map is walked instead, and with 50 the lookups are made.
    if (spanned > static_cast<double>(m_cells.size())) {
      for (const auto& [key, list] : m_cells) {
        // These nodes were taken above without the position test; taking them again would report
        // them twice.
        if (key != kUnboundedCell) take(list, true);
      }
    } else {
      for (int32_t x = x0; x <= x1; ++x) {
        for (int32_t y = y0; y <= y1; ++y) {
          if (auto cell = m_cells.find(cellKey(x, y)); cell != m_cells.end()) take(cell->second, true);
        }
      }
    }
    std::sort(m_cached.begin(), m_cached.end(), drawsBefore);
    m_cachedVersion = m_version;
    m_cachedArea = area;
  }
  // The answer is appended, so what the caller already has in the vector stays in front.
  out->insert(out->end(), m_cached.begin(), m_cached.end());
}
