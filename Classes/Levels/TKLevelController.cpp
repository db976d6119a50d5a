// TKLevelController: booking experience, the level-up tasks and the shop's new-item counts.
#include "TKLevelController.h"

#include <algorithm>
#include <limits>

#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/TKControlLayer/TKBezierEffectControlLayer.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "Classes/UI/ShopUI/TKShopScene.h"
#include "Classes/UI/Visitors/TKNpcVisitorManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "TKLevelManager.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace {

// Filled on first use; both the destructor and the purge clear it, so a later call builds a new
// controller.
TKLevelController* s_instance = nullptr;

// A shop tab's key, its flag and the product types counted under the key.
struct TabRow {
  // Also the key under which m_newItemCounts holds the tab's count.
  const char* key;
  int flag;  // index into the tab flags
  // Unused slots hold 0, which countsType refuses as a type.
  int types[5];
};
// Flags: tree, maker, animal, container, decoration.
constexpr TabRow kTabRows[] = {
    {"decoration", 4, {3, 6, 7, 9, 27}},
    {"container", 3, {1, 4, 0, 0, 0}},
    {"animal", 2, {5, 0, 0, 0, 0}},
    {"tree", 0, {8, 0, 0, 0, 0}},
    {"maker", 1, {2, 0, 0, 0, 0}},
};

// The indexes follow the order of kTabRows, so a row moved there must be moved here too. Featured
// shares the container row, and with it the same key, count and flag. A category without a row
// gives null.
const TabRow* rowOfTab(int category) {
  switch (category) {
    case kGShopsCategoryDecoration: return &kTabRows[0];
    case kGShopsCategoryContainer:
    case kGShopsCategoryFeatured: return &kTabRows[1];
    case kGShopsCategoryAnimal: return &kTabRows[2];
    case kGShopsCategoryTree: return &kTabRows[3];
    case kGShopsCategoryMaker: return &kTabRows[4];
    default: return nullptr;
  }
}

// Without the test for 0, type 0 would match the padding of a short row such as container's {1, 4,
// 0, 0, 0}.
bool countsType(const TabRow& row, int type) {
  return type != 0 && std::find(std::begin(row.types), std::end(row.types), type) != std::end(row.types);
}

// The tabs whose counts the shop shows, in the order they are summed.
constexpr int kCountedTabs[] = {kGShopsCategoryContainer, kGShopsCategoryTree, kGShopsCategoryAnimal,
                                kGShopsCategoryMaker};

TKUser* currentUser() { return TKGameState::sharedGameState()->getUser(); }

// The requirement of the level, read again after a reload of the table around it when none.
int64_t requirementOf(TKLevelManager* levels, int level) {
  // The result can still be 0 or less after the reload, so callers have to cope with a level that
  // has no requirement.
  int64_t required = levels->getRequiredXpsForLevel(level);
  if (required > 0) return required;
  levels->updateJsonFromServerFromLevel(level);
  return levels->getRequiredXpsForLevel(level);
}

// The currency is booked even when there is no control layer; only the bar effect is skipped then.
// The bar is given the user's balance as read after the booking, not the amount of the reward.
void payReward(int32_t amount, kGPremiumItemType currency) {
  if (amount <= 0) return;
  TKMainController::updateAndLogCurrency(amount, kGArithmaticOperationTypeAdd, currency, TKLevelController::kRewardReason);
  TKControlLayer* hud = TKControlLayer::existingControlLayer();
  TKUser* user = currentUser();
  if (!hud || !user) return;
  if (currency == kGPremiumItemTypeCoins) {
    hud->updateCoinsBarWithEffect(user->getCoins());
  } else {
    hud->updateBucksBarWithEffect(user->getBucks());
  }
}

}  // namespace

TKLevelController* TKLevelController::sharedTKLevelController() {
  if (!s_instance) s_instance = new TKLevelController();
  return s_instance;
}

TKLevelController::TKLevelController() : m_newItemCounts(KWMakeRef<KWMap>()) {
  // Taken once, at construction; without a user the field keeps its initial value.
  if (TKUser* user = currentUser()) m_fromUserLevel = user->getLevel();
}

TKLevelController::~TKLevelController() {
  // The comparison matters when a purged controller is still held elsewhere: its late destruction
  // must not clear the pointer to a newer one.
  if (s_instance == this) s_instance = nullptr;
}

void TKLevelController::purgeSharedInstance() {
  if (s_instance) s_instance->release();
  s_instance = nullptr;
}

// ---- experience ----

void TKLevelController::updateExperienceLevel(int64_t gain, const engine::Point& point) {
  TKUser* user = currentUser();
  if (!user || gain <= 0) return;
  // Runs before the booking, so the effect starts from the level and experience the user had
  // before this gain.
  playAinmationOnUpdateExperience(gain, point, user->getLevel(), static_cast<int64_t>(user->getExperience()));
  bookExperience(gain);
}

void TKLevelController::updateUserExperience(int64_t gain) {
  if (!currentUser() || gain <= 0) return;
  bookExperience(gain);
}

void TKLevelController::playAinmationOnUpdateExperience(int64_t gain, const engine::Point& point, int level,
                                                        int64_t experience) {
  const int64_t required = requirementOf(TKLevelManager::sharedTKLevelManager(), level);
  // The layer releases itself when its stars have landed.
  auto* effect = new TKBezierEffectControlLayer();
  effect->setRequiredTotalXps(required);
  effect->setTotalXps(required);
  effect->setUserLevel(level);
  effect->setUserXps(experience);
  // The star effect takes an int, so a larger gain is capped for display only; bookExperience
  // still gets the full amount.
  const int64_t shown = std::min<int64_t>(gain, std::numeric_limits<int>::max());
  effect->createBezierStars(point, static_cast<int>(shown), kBezierEffectTypeExperience, kStarImage,
                            kStarFlightSeconds);
}

// A level without a requirement never completes: the gain is booked and the level stays.
void TKLevelController::bookExperience(int64_t gain) {
  // Not tested for null here: both callers return early without a user or with a gain of 0 or
  // less.
  TKUser* user = currentUser();
  TKLevelManager* levels = TKLevelManager::sharedTKLevelManager();
  int level = user->getLevel();
  int64_t required = requirementOf(levels, level);
  int64_t remainder = static_cast<int64_t>(user->getExperience()) + gain;
  // No level-up: the whole sum is stored. At the top level this lets experience grow past the
  // requirement, since there is no next level to spend it on.
  if (required <= 0 || remainder < required || !levels->isLevelExist(level + 1)) {
    user->setExperience(static_cast<uint64_t>(remainder));
    return;
  }
  // One gain can pass several levels, and each gets its own tasks and rewards. With 90 experience,
  // a gain of 160 and requirements of 100 and then 120, the sum 250 leaves 150 at the first
  // level-up and 30 at the second, where the loop ends if the next requirement is above 30.
  while (required > 0 && remainder >= required) {
    const int next = level + 1;
    if (!levels->isLevelExist(next)) break;  // the top level: the last level-up booked the remainder
    remainder -= required;
    // Read without the reload that requirementOf does. If it is 0 or less, the loop ends after
    // this level's tasks and the rest stays booked on the new level.
    required = levels->getRequiredXpsForLevel(next);
    level = next;
    performLevelUpTasks(remainder, level);
  }
}

// The new level and experience are stored first, so the rewards, quests and visitors that follow
// work on a user who already has the new level.
void TKLevelController::performLevelUpTasks(int64_t remainingExperience, int level) {
  TKUser* user = currentUser();
  if (!user) return;
  user->setLevel(level);
  // Clamped before the cast, because a negative value would turn into a huge unsigned one.
  user->setExperience(static_cast<uint64_t>(std::max<int64_t>(0, remainingExperience)));
  TKLevelManager* levels = TKLevelManager::sharedTKLevelManager();
  const int32_t coins = levels->getRewardCoinsForLevel(level);
  const int32_t gems = levels->getRewardBucksForLevel(level);
  insertUnlockOutputsToInventory(level);
  payReward(coins, kGPremiumItemTypeCoins);
  payReward(gems, kGPremiumItemTypeGems);
  TKAnalyticsManager::sharedTKAnalyticsManager()->logLevelUpEvent(kLevelUpEvent);
  TKGameState* state = TKGameState::sharedGameState();
  if (TKQuestManager* quests = state->getQuestManager()) quests->appendQuestItemsUptoCurrentLevel();
  if (TKNpcVisitorManager* visitors = state->getNPCVisitorManager()) visitors->schedualNewNPC();
}

void TKLevelController::insertUnlockOutputsToInventory(int level) {
  TKLevelManager* levels = TKLevelManager::sharedTKLevelManager();
  for (const char* list : {TKLevelManager::kSiloItems, TKLevelManager::kAnimalFeed, TKLevelManager::kObstacles}) {
    // A level may have no entry in a list, which comes back as null and is skipped.
    if (KWMap* increments = levels->getStoreItemsInfoForLevel(level, list)) insertItemToInventory(increments);
  }
}

void TKLevelController::insertItemToInventory(KWMap* list) {
  if (!list) return;
  TKCentralStorageWrapper* storage = TKCentralStorageWrapper::sharedStorageWrapper();
  for (const KWMap::Entry& item : *list) {
    // Keys that name no catalogue object are passed over, so they never reach the storage.
    if (item.first.empty() || !VGObject::getObjectForKey(item.first.str())) continue;
    const int count = TKLevelManager::countOfIncrement(list->getStringValueForKey(item.first, ""), nullptr);
    // A count of 0 or less adds nothing, so an unlock cannot take items away.
    if (count > 0) storage->addItem(item.first.str(), count);
  }
}

// ---- shop tabs ----

std::string TKLevelController::getStringKeyForTab(int category) {
  const TabRow* row = rowOfTab(category);
  return row ? row->key : "";
}

std::string TKLevelController::getStringKeyForType(int type) {
  // No type stands in two rows, so the order of the search does not affect the result. Type 8
  // gives "tree"; type 0 or an unlisted type gives an empty key.
  for (const TabRow& row : kTabRows) {
    if (countsType(row, type)) return row.key;
  }
  return "";
}

bool TKLevelController::isUpdatedTab(int category, int type) {
  const TabRow* row = rowOfTab(category);
  return row && countsType(*row, type);
}

int TKLevelController::flagIndex(int category) {
  const TabRow* row = rowOfTab(category);
  // The flag number is not the row number: decoration is row 0 but flag 4. The -1 for an unknown
  // category makes the flag setter do nothing and the getter answer false.
  return row ? row->flag : -1;
}

void TKLevelController::updateCountFlagForTab(int category, bool flag) {
  const int index = flagIndex(category);
  if (index >= 0) m_tabFlags[index] = flag;
}

bool TKLevelController::toShowCountForTab(int category) const {
  const int index = flagIndex(category);
  return index >= 0 && m_tabFlags[index];
}

// Despite its name this also changes state: a positive count raises the tab's flag. A count of 0
// leaves the flag as it was; lowering it is left to resetBubbleCountForTab. The level and list
// arguments play no part.
int TKLevelController::isTabUpdatedForLevel(int, int category, const std::string&) {
  const std::string key = getStringKeyForTab(category);
  if (key.empty()) return 0;
  const int count = m_newItemCounts->getIntValueForKey(key, 0);
  if (count <= 0) return 0;
  updateCountFlagForTab(category, true);
  return count;
}

void TKLevelController::resetBubbleCountForTab(int category) {
  const std::string key = getStringKeyForTab(category);
  if (!key.empty()) m_newItemCounts->deleteValueForKey(key);
  updateCountFlagForTab(category, false);
  // The per-tab map goes only when the last flag is down, and a raised decoration flag is enough
  // to keep it. Pointers from getShopTabCounts must not be held across this call.
  for (bool flag : m_tabFlags) {
    if (flag) return;
  }
  m_shopTabCounts.reset();
}

void TKLevelController::updateShopCountAndFlags() {
  KWMap* tabCounts = getShopTabCounts();
  TKUser* user = currentUser();
  const int level = user ? user->getLevel() : 1;
  int total = 0;
  // Featured is not among these tabs; as it shares container's count, it would be added twice.
  // With container 2, tree 0, animal 3 and maker 1 the total is 6, and tree gets no entry written.
  for (int tab : kCountedTabs) {
    const int count = isTabUpdatedForLevel(level, tab, TKLevelManager::kStoreItems);
    if (count <= 0) continue;
    total += count;
    updateCountFlagForTab(tab, true);
    tabCounts->setKeyValue(std::to_string(tab), KWMakeRef<KWInt>(count).get());
  }
  // Decorations only raise their flag.
  isTabUpdatedForLevel(level, kGShopsCategoryDecoration, TKLevelManager::kStoreItems);
  // Called for a total of 0 as well, so the control layer also learns that nothing is new.
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->showCountBubbleOnShop(total, false);
}

// Made on demand, also after a reset has dropped it. The controller keeps ownership of the
// returned map.
KWMap* TKLevelController::getShopTabCounts() {
  if (!m_shopTabCounts) m_shopTabCounts = KWMakeRef<KWMap>();
  return m_shopTabCounts.get();
}
