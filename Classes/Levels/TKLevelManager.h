// TKLevelManager: the per-level table read from "level.json" in the level table's resource
// folder. It keeps two caches around the levels the player has had (the flattened level rows and
// the unlock rows, what each level adds over the one before), answers the per-level values,
// builds the level-up entries and the shop's new-item counts, and posts the level-up on the wall.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Social/TKWallPoster.h"

class KWMap;
class TKLevelUpCellInfo;

class TKLevelManager : public KWObject, public TKWallPoster {
 public:
  // The unlock lists of a row.
  static constexpr const char* kStoreItems = "storeItems";
  static constexpr const char* kSiloItems = "siloItems";
  static constexpr const char* kAnimalFeed = "Animalfeed";
  static constexpr const char* kObstacles = "obstacles";
  static constexpr const char* kTreeOutputs = "Treeoutputs";
  static constexpr const char* kMakerOutputs = "makeroutputs";

  // Made on first use, with the rows around the player's level.
  static TKLevelManager* sharedTKLevelManager();
  static void purgeSharedInstance();

  // Reads "level.json" from the level table's resource folder and keeps the rows around level;
  // nothing when the catalogue has no level table item.
  void updateJsonFromServerFromLevel(int level);
  // Keeps the flattened rows of level - 1, level and level + 1 and the unlock rows of level and
  // level + 1 that are not kept yet; text that is not a JSON object changes nothing.
  void populateLevelUpInfo(const std::string& jsonText, int level);

  // The level's flattened row (lent), or null. A miss reloads the table around the player's
  // current level, not the level asked for, and looks once more.
  KWMap* getLevelUpInfoForLevel(int level);
  // The row's value; 0 when the row or the value is missing (a stored -1 also reads as 0).
  int32_t getRequiredXpsForLevel(int level);
  int32_t getOrdersCountForLevel(int level);
  int32_t getOrderDeleteTimeForLevel(int level);
  int32_t getOrderSpeedupCostForLevel(int level);
  // The level's reward, capped by the game constants' range for the level; 0 when the row has
  // none (or 0 or less) and when no range covers the level.
  int32_t getRewardCoinsForLevel(int level);
  int32_t getRewardBucksForLevel(int level);
  bool isLevelExist(int level);

  // The list's item key to increment text ("N3" new, "2" raised) in the level's unlock row
  // (lent), from the cache only; null when the level has no unlock row or the row lacks the list.
  KWMap* getStoreItemsInfoForLevel(int level, const std::string& listName) const;
  // The item's count in the level's cached flattened row: 0 when the level is not cached, -1
  // when the row does not list the item. The list name is not consulted.
  int getStoreItemCountForItemAndLevel(const std::string& key, int level, const std::string& listName) const;
  // How many of the item the current farm holds for its object type: 1 every plow patch, 2
  // makers, 4 pens, 8 trees of the key, 5 animals, 6 the stored count; 0 for other types.
  int getStoreItemUsedCountForItemAndLevel(const std::string& key, int objectType) const;
  // A from-level equal to the level counts as level - 1. True when both levels' flattened rows
  // are cached and not empty and the item counts at least 1 at the level and at most 0 (or
  // nothing) at the other level.
  bool isItemNewForLevel(const std::string& key, int level, int fromLevel) const;

  // A new entry (the caller releases it) for one increment text of the item, or null when either
  // text is empty or the catalogue lacks the item.
  TKLevelUpCellInfo* getInfoObjFromCountMap(const std::string& countText, const std::string& itemKey) const;
  // A new map (the caller releases it) from item key to the entry of everything the level
  // unlocks; null when no unlock row is cached at all.
  KWMap* getUnlockedDtoItemsForLevelR(int level) const;
  // Adds the level's new shop items to the level controller's new-item counts, by item key and
  // by shop tab key.
  void updateBubbleCountOnShopForLevel(int level);
  // The level-up post on the player's wall.
  void postMessageOnFacebookWall();

  // Builds and keeps the level's unlock row (against the row before) and its flattened row;
  // a level that has one already keeps it.
  void updateUnlockItemsMapForLevel(KWMap* row, KWMap* previousRow, int level);
  void updateAllUnlockItemsMapForLevel(KWMap* row, int level);

  // True for exactly the six unlock list names, in this letter case.
  static bool isValidKeyForUnlockItems(const std::string& key);
  // The count of an increment text: the integer after the first "N", else of the whole text; 0
  // without digits. isNew (may be null) tells whether the text holds an "N".
  static int countOfIncrement(const std::string& text, bool* isNew);

  // ---- partner SDK ----
  void tesseraProcessStarted() override;

 private:
  TKLevelManager();
  ~TKLevelManager() override;

  KWMap* cachedRow(const KWRef<KWMap>& cache, int level) const;
  int32_t rowValue(int level, const char* key);
  KWRef<KWMap> incrementsOf(KWMap* list, KWMap* previousList, bool previousHasList) const;

  // Level in decimal to its flattened row: every number of the row and every listed item's count.
  KWRef<KWMap> m_levelRows;
  // Level in decimal to its unlock row: the row's numbers, and per list item key to increment.
  KWRef<KWMap> m_unlockRows;
};
