// TKLevelController: books experience and raises the player's level, and keeps in memory what the
// build shop marks as new since the last level-up. Here so far: adding experience with no fly
// effect and the shop's seen state; not built yet: the rewards and unlocks of a new level,
// filling the shop counts at level-up and the experience fly effect.
#pragma once

#include "platform/engine/Types.h"

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class KWMap;

class TKLevelController : public KWObject {
 public:
  static TKLevelController* sharedTKLevelController();
  static void purgeSharedInstance();

  // Adds the gain to the player's experience within the level and raises the level while the
  // experience reaches the level's requirement and the next level exists.
  void updateUserExperience(int64_t gain);
  // Experience earned at a farm-layer point; the star effect from the point is not built yet.
  void updateExperienceLevel(int64_t gain, const engine::Point& point);

  // Shop tabs: 1 decorations, 2 and 3 containers (one flag), 4 animals, 5 trees, 6 makers.
  // Whether the tab shows its new-item counts; false for other values.
  bool toShowCountForTab(int tab) const;
  void setShowCountForTab(int tab, bool show);
  // Drops the tab's name entry from the new-item counts and its flag; the per-tab counts go when
  // no flag is left.
  void resetBubbleCountForTab(int tab);
  // The level from which items count as new; the player's level when the controller is made.
  int getFromUserLevel() const { return m_fromUserLevel; }
  void setFromUserLevel(int level) { m_fromUserLevel = level; }
  // Tab value (decimal text) to its count of new items; made on first use. Lent.
  KWMap* getShopTabCounts();
  // Item key (and tab name) to the count granted at the last level-up; made on first use. Lent.
  KWMap* getNewItemCounts();
  // "decoration", "container", "animal", "tree", "maker", or empty for other tabs.
  static std::string getStringKeyForTab(int tab);

 private:
  TKLevelController();
  static int flagIndex(int tab);

  int m_fromUserLevel = 1;
  bool m_showCount[6] = {};
  KWRef<KWMap> m_shopTabCounts;
  KWRef<KWMap> m_newItemCounts;
};
