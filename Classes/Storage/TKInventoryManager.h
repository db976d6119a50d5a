// TKInventoryManager: the placeable items the player owns but has not placed, one entry per
// item key; one per game state. Additions respect the inventory limit (the total of all counts)
// unless forced; every change is recorded in the delta (type 24).
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Types.h"
#include "platform/engine/Ref.h"

class KWArray;
class TKInventoryItemModel;

class TKInventoryManager : public engine::Ref {
 public:
  TKInventoryManager() = default;

  // Loads server maps in order; false at the first that is malformed (the entries before it stay).
  bool loadFromServer(KWArray* entries);
  // Stores the entry under its client id, replacing one with the same key.
  void addObject(TKInventoryItemModel* entry);
  void persistModelItem(TKInventoryItemModel* entry);
  bool isItemExistInInventory(const std::string& key) const;
  int getInventoryCountForItem(const std::string& key) const;
  // Lowers the entry by count when it holds that many; false and no change otherwise or for a
  // count below 1.
  bool consumeItemForKey(const std::string& key, int count);
  // Adds count units; unless ignoreLimit, a total above the limit floats "INVENTORY_MAX_LIMIT"
  // up from the point (farm layer) and adds nothing. False for a count below 1.
  bool addItemForKey(const std::string& key, int count, const engine::Point& at, bool ignoreLimit);
  int getTotalInventoryCount() const;
  // The entries by item key (lent), or none before the first.
  KWMap* getItemMap() const { return m_items.get(); }

 private:
  TKInventoryItemModel* entryFor(const std::string& key) const;

  KWRef<KWMap> m_items;
};
