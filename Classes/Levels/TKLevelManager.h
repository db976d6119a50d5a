// TKLevelManager: the per-level table read from "level.json". Here so far: the level rows'
// plain numbers around a level (the experience each level needs) and whether a level exists;
// not built yet: the unlock lists, rewards, orders, the shop counts, the level-up entries and the
// wall post.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "KWObject.h"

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

 private:
  TKLevelManager() = default;

  // Level to its row's plain numbers; rows once kept stay.
  std::map<int, std::map<std::string, int32_t>> m_levelRows;
};
