// TKToolGenerationController: the countdown, the category draw and the weighted item draws.
#include "TKToolGenerationController.h"

#include <algorithm>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWFloat.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Common/TKUtil.h"
#include "platform/os/os.h"

// Paces free drops with a countdown kept on the user and picks the item in two weighted draws,
// first a category and then a key within it. checkAndGenerateTool drives both; the obstacle
// category computes its weights from the farm and storage, while the other two take theirs from
// the game constants. The controller has no fields of its own, so releasing it loses no progress.
// An empty string stands for no item throughout.
TKToolGenerationController::TKToolGenerationController() {
  KWLog::log("\n LOG: TKToolGenerationController Constructor");
}

TKToolGenerationController::~TKToolGenerationController() {
  KWLog::log("\n LOG: TKToolGenerationController Destructor");
}

std::string TKToolGenerationController::checkAndGenerateTool() {
  TKGameState* state = TKGameState::sharedGameState();
  TKUser* user = state ? state->getUser() : nullptr;
  if (!user) return "";
  const int32_t count = user->getToolGenerationCount();
  // A count of 0 or less means no countdown is running yet, so this call starts one and drops
  // nothing.
  if (count <= 0) {
    setNewToolGenerationCount();
    return "";
  }
  // A stored 3 becomes 2 and then 1 over two calls without a drop; the third call finds 1 and goes
  // on to the draw.
  if (count >= 2) {
    user->updateToolGenerationCount(count - 1);
    return "";
  }
  TKGameConstants* constants = TKGameConstants::sharedGameConstants();
  const std::string category = getRandomKeyFromProbablityMap(constants->getTGProbabilityMap());
  // Stays empty when the category draw gives nothing or a key that none of the three tests
  // accepts; the countdown restarts all the same.
  std::string key;
  if (isObstacleToolKey(category)) {
    key = generateObstacleTool();
  } else if (isExpansionToolKey(category)) {
    key = generateUpgradeOrExpansionTool(constants->getTGExpansionProbabilityMap());
  } else if (isUpgradeStorageToolKey(category)) {
    key = generateUpgradeOrExpansionTool(constants->getTGUpgradeProbabilityMap());
  }
  // Replaces the 1 that led here; if it stayed, the next call would draw again at once.
  setNewToolGenerationCount();
  return key;
}

KWMap* TKToolGenerationController::getObstacleToolWeightsR(int rocks, int axeObstacles, int dynamiteHeld,
                                                          int axesHeld) {
  // With 5 rocks and 2 dynamite held the need is 3; with 1 axe obstacle and 4 axes held it is -3,
  // raised to 1. The total is 4, so dynamite weighs 75 and the axe 25. The floor of 1 keeps both
  // tools in the draw and the divisor at 2 or more.
  const int dynamiteNeed = std::max(1, rocks - dynamiteHeld);
  const int axeNeed = std::max(1, axeObstacles - axesHeld);
  const float total = static_cast<float>(dynamiteNeed + axeNeed);
  TKGameConstants* constants = TKGameConstants::sharedGameConstants();
  auto* weights = new KWMap();
  weights->setKeyValue(constants->getTGAxeKey(), KWMakeRef<KWFloat>(axeNeed / total * 100).get());
  weights->setKeyValue(constants->getTGDynamiteKey(), KWMakeRef<KWFloat>(dynamiteNeed / total * 100).get());
  return weights;
}

std::string TKToolGenerationController::generateObstacleTool() {
  TKGameState* state = TKGameState::sharedGameState();
  TKFarmManager* farms = state ? state->getFarmManager() : nullptr;
  TKFarm* farm = farms ? farms->getCurrentFarm() : nullptr;
  TKGameConstants* constants = TKGameConstants::sharedGameConstants();
  TKCentralStorageWrapper* storage = TKCentralStorageWrapper::sharedStorageWrapper();
  // A tool without a catalogue row counts as none held.
  const int dynamiteHeld = std::max(0, storage->getCountForKey(constants->getTGDynamiteKey()));
  const int axesHeld = std::max(0, storage->getCountForKey(constants->getTGAxeKey()));
  // Without a farm both obstacle counts are 0, so both needs settle at 1 and the weights are 50
  // each.
  const int rocks = farm ? farm->getRocksCount() : 0;
  const int axeObstacles = farm ? farm->getCactiCount() + farm->getDeadTreesCount() : 0;
  // Adopting takes over the reference the R method hands out, so the map is released when this
  // method returns.
  KWRef<KWMap> weights = KWRef<KWMap>::adopt(getObstacleToolWeightsR(rocks, axeObstacles, dynamiteHeld, axesHeld));
  return getRandomKeyFromProbablityMap(weights.get());
}

std::string TKToolGenerationController::generateUpgradeOrExpansionTool(KWMap* weights) {
  return getRandomKeyFromProbablityMap(weights);
}

std::string TKToolGenerationController::getRandomKeyFromProbablityMap(KWMap* weights) {
  if (!weights || weights->count() == 0) return "";
  double total = 0;
  for (const auto& entry : *weights) {
    // Entries with an empty key add nothing to the sum.
    if (!entry.first.empty()) total += weights->getDoubleValueForKey(entry.first, 0);
  }
  // Weights that sum to nothing draw nothing, not the helper's "0" placeholder.
  if (!(total > 0)) return "";
  // The weights need not add up to 100, because their actual sum is passed along with the map.
  return TKUtil::getByProbability(weights, total);
}

void TKToolGenerationController::setNewToolGenerationCount() {
  TKGameState* state = TKGameState::sharedGameState();
  TKUser* user = state ? state->getUser() : nullptr;
  if (!user) return;
  TKGameConstants* constants = TKGameConstants::sharedGameConstants();
  // A server range below 1 would make the modulo undefined; it counts as 1.
  const long range = std::max<int32_t>(1, constants->getTGZRange());
  // With a range of 10, a sub count of 5, level 4 and a multiplier of 2, the random part is 0 to 9
  // and the new countdown lies between 13 and 22.
  const int32_t count = static_cast<int32_t>(os::lrand48() % range) + constants->getTGSubCount() +
                        user->getLevel() * constants->getTGLevelMultiplier();
  user->updateToolGenerationCount(count);
}
