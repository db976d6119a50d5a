// TKStoragePopUpInfo: the capacities and upgrade materials of a barn or silo that the storage
// popups show. Retains its materials map (item key to required count).
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class TKStoragePopUpInfo : public KWObject {
 public:
  int getStorageCap() const { return m_storageCap; }
  void setStorageCap(int capacity) { m_storageCap = capacity; }
  int getUpgradedCap() const { return m_upgradedCap; }
  void setUpgradedCap(int capacity) { m_upgradedCap = capacity; }
  int getUsedCap() const { return m_usedCap; }
  void setUsedCap(int capacity) { m_usedCap = capacity; }
  bool isNextLevelExist() const { return m_nextLevelExist; }
  void setNextLevelExist(bool exists) { m_nextLevelExist = exists; }
  // The materials map (lent), or none.
  KWMap* getUpgradeItemsMap() const { return m_upgradeItems.get(); }
  void setUpgradeItemsMap(KWMap* items) { m_upgradeItems = KWRef<KWMap>::retain(items); }

 private:
  int m_storageCap = 0;
  int m_upgradedCap = 0;
  int m_usedCap = 0;
  bool m_nextLevelExist = false;
  KWRef<KWMap> m_upgradeItems;
};
