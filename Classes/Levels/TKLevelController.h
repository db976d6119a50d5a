// TKLevelController: the one path by which the player gains experience. It books a gain, flies
// the experience stars, raises the level as often as the level table allows and runs each
// level's tasks (rewards, unlocked goods, analytics, new achievements and visitors), and keeps in
// memory what the build shop shows as new: per item, per shop tab and on the HUD's shop button.
#pragma once

#include "platform/engine/Types.h"

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class KWMap;

class TKLevelController : public KWObject {
 public:
  static constexpr const char* kStarImage = "xpStar.png";
  static constexpr float kStarFlightSeconds = 0.7f;
  static constexpr const char* kRewardReason = "LEVELUPREWARDS";
  static constexpr const char* kLevelUpEvent = "LEVELUP";

  static TKLevelController* sharedTKLevelController();
  static void purgeSharedInstance();

  // Adds the gain to the player's experience, with stars flying from the farm-layer point, and
  // levels up as often as the experience and the table allow.
  void updateExperienceLevel(int64_t gain, const engine::Point& point);
  // The same without stars.
  void updateUserExperience(int64_t gain);
  // Only the stars, showing the given level and experience; books nothing.
  void playAinmationOnUpdateExperience(int64_t gain, const engine::Point& point, int level, int64_t experience);
  // The tasks of reaching one level, in order: level and experience, the level's goods into
  // storage, its coins then its gems with the HUD's bars, the analytics event, new
  // achievements, new visitors.
  void performLevelUpTasks(int64_t remainingExperience, int level);
  // The level's "siloItems", "Animalfeed" and "obstacles" increments into storage.
  void insertUnlockOutputsToInventory(int level);
  void insertItemToInventory(KWMap* list);

  // Shop tabs (categories): 1 decorations, 2 and 3 containers (one flag), 4 animals, 5 trees,
  // 6 makers. Their keys: "decoration", "container", "animal", "tree", "maker"; "" otherwise.
  static std::string getStringKeyForTab(int category);
  // The tab key of a product type (tk_kObjectType); "" for a type no tab counts.
  static std::string getStringKeyForType(int type);
  // Whether the tab counts the product type.
  static bool isUpdatedTab(int category, int type);
  void updateCountFlagForTab(int category, bool flag);
  // Whether the tab shows its new-item count; false for a category without flag.
  bool toShowCountForTab(int category) const;
  // The new-item count under the tab's key, setting the tab's flag when above 0; 0 otherwise.
  // The level and the list name are not consulted.
  int isTabUpdatedForLevel(int level, int category, const std::string& listName);
  // The shop has shown the tab: its key's count and flag go, and the tab counts with the last flag.
  void resetBubbleCountForTab(int category);
  // Recomputes the tab flags, the tab counts of tabs 2, 5, 4 and 6 and the shop button's bubble.
  void updateShopCountAndFlags();

  // The level at which the shop last cleared its new marks; the player's level when made.
  int getFromUserLevel() const { return m_fromUserLevel; }
  void setFromUserLevel(int level) { m_fromUserLevel = level; }
  // Item key or tab key to the count of new units. Lent.
  KWMap* getNewItemCounts() { return m_newItemCounts.get(); }
  // Tab number in decimal to its count; made on first use. Lent.
  KWMap* getShopTabCounts();
  // The tab counts, or null when none are kept. Lent.
  KWMap* findShopTabCounts() const { return m_shopTabCounts.get(); }

 private:
  TKLevelController();
  ~TKLevelController() override;
  static int flagIndex(int category);
  // Books the gain and levels up; the requirement of the player's level is read again after a
  // reload when the first read gives none.
  void bookExperience(int64_t gain);

  // Tree, maker, animal, container, decoration.
  bool m_tabFlags[5] = {};
  int m_fromUserLevel = 1;
  KWRef<KWMap> m_newItemCounts;
  KWRef<KWMap> m_shopTabCounts;
};
