// TKLevelManager: the per-level table read from "level.json". Here so far: the level rows'
// plain numbers around a level (the experience each level needs), whether a level exists, the
// item counts of the unlock lists and the build shop's allowed, used and new-item answers; not
// built yet: rewards, orders, the level-up entries and the wall post.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

class TKLevelManager : public KWObject {
 public:
  // Made on first use, with the rows around the player's level.
  static TKLevelManager* sharedTKLevelManager();
  static void purgeSharedInstance();

  // Reads "level.json" from the level table's resource folder and keeps the rows around level.
  void updateJsonFromServerFromLevel(int level);
  // Keeps the rows of level - 1, level and level + 1 of the table text that are not kept yet;
  // text that is not a JSON object changes nothing.
  void populateLevelUpInfo(const std::string& jsonText, int level);

  // The experience needed to complete the level; 0 when the row or the value is missing (a
  // stored -1 also reads as 0).
  int32_t getRequiredXpsForLevel(int level) const;
  bool isLevelExist(int level) const;

  // A from-level equal to the level counts as level - 1. True when both levels have item counts
  // and the item counts at least 1 at the level and at most 0 (or nothing) at the from-level.
  bool isItemNewForLevel(const std::string& key, int level, int fromLevel) const;
  // The item's count in the level's named unlock list; -1 when the list lacks the item, 0 when
  // the level has no such list.
  int getStoreItemCountForItemAndLevel(const std::string& key, int level, const std::string& listName) const;
  // How many of the item the own farm holds for its object type: 1 every plow patch, 2 makers,
  // 4 pens, 5 animals, 8 trees of the key, 6 the stored count; 0 for other types.
  int getStoreItemUsedCountForItemAndLevel(const std::string& key, int objectType) const;

 private:
  TKLevelManager() = default;
  void keepList(int level, const std::string& name, KWMap* list);
  // Every unlock list of the level in one map, in ascending list-name order.
  std::map<std::string, int32_t> itemCountsOf(int level) const;

  // Level to its row's plain numbers; rows once kept stay.
  std::map<int, std::map<std::string, int32_t>> m_levelRows;
  // Level to unlock-list name to item key to count.
  std::map<int, std::map<std::string, std::map<std::string, int32_t>>> m_levelLists;
};
