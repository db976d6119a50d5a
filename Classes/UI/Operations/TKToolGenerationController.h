// TKToolGenerationController: decides whether a harvest or collection drops a free item (an
// obstacle tool, a storage upgrade item or an expansion item) and which one. The pace is the
// player's countdown; the weights are game constants. Made, asked and released within one action.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

class TKToolGenerationController : public KWObject {
 public:
  TKToolGenerationController();
  ~TKToolGenerationController() override;

  // Counts the player's countdown down; at 1 draws an item and restarts it. "" for no drop.
  std::string checkAndGenerateTool();
  // The axe or dynamite key, the tool the farm lacks most being the likelier.
  std::string generateObstacleTool();
  std::string generateUpgradeOrExpansionTool(KWMap* weights);
  // A key drawn by weight; "" for a missing or empty map or weights without a positive sum.
  std::string getRandomKeyFromProbablityMap(KWMap* weights);
  // Dynamite and axe weights in percent from the obstacles on the farm and the tools held; each
  // need is at least 1. The caller releases the map.
  static KWMap* getObstacleToolWeightsR(int rocks, int axeObstacles, int dynamiteHeld, int axesHeld);

  static bool isObstacleToolKey(const std::string& key) { return key == "tool_items"; }
  static bool isExpansionToolKey(const std::string& key) { return key == "expansion_items"; }
  static bool isUpgradeStorageToolKey(const std::string& key) { return key == "upgrade_items"; }

  // Random part (z range, at least 1) plus sub count plus level times the level multiplier.
  void setNewToolGenerationCount();
};
