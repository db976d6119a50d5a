// TKInventoryItemModel: one inventory entry: the placeable item's key (its client id) and the
// number of units held.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

class TKInventoryItemModel : public KWObject {
 public:
  TKInventoryItemModel() = default;
  TKInventoryItemModel(const std::string& itemKey, int count) : m_clientId(itemKey), m_count(count) {}

  // Reads "cid" (a non-empty text) and "count" (present, not negative); false otherwise.
  bool populate(KWMap* map);
  std::string getClientId() const { return m_clientId; }
  int getCount() const { return m_count; }
  void setCount(int count) { m_count = count; }
  // New map owned by the caller: "cid" and "count".
  KWMap* getMapR() const;
  // {"cid":"...","count":n}
  std::string getAsJSON() const;

 private:
  std::string m_clientId;
  int m_count = 0;
};
