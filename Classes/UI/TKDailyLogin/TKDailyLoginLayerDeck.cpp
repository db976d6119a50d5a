// TKDailyLoginLayer: the rules of the card game: the deck from the catalogue row, the deal order,
// the draw and payment of a pick, the price of a paid pick and the try-again rule.
#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "Classes/Catalogue/Configuration/TKVGDailyLoginBonus.h"
#include "Classes/Common/TKItemKeys.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWDouble.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "TKDailyLoginLayer.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/catalogue/VGCategory.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {

// Decides what the cards hold and what a pick gives. populateSelectedItems draws goods, upgrades,
// tools, coins and gems into selectedItemsMap, the whole deck, and into itemsMapForType, the same
// entries by kind; loadGridObjectArray lists the deck in shuffled order. startAction prices the
// round, then changeTextureToActualItem draws a kind by weight and an entry of that kind, pays it
// and books the pick. The count of gridObjectArray tells a free pick from a paid one, so an entry
// must stay there until its pick is paid and booked.
constexpr const char* kSource = "DAILYLOGIN";
// The kind names are the keys of both typeProbabilityMap and itemsMapForType; a name used in one
// map alone would never be drawn.
constexpr const char* kKindGems = "gems";
constexpr const char* kKindCoins = "coins";
constexpr const char* kKindGoods = "goodsItems";
constexpr const char* kKindUpgrades = "upgradeItems";
constexpr const char* kKindTools = "obstacleItems";
constexpr int kGoodsStore = 3;
// Category lists are JSON text for getProductProbMapForStoreAndCategoriesR, which turns down text
// that does not begin with "[".
constexpr const char* kGoodsCategories = "[1,2,3,4]";
constexpr const char* kUpgradeCategories = "[5]";
constexpr int kCoinDraws = 5;
constexpr int kShuffleSalt = 123;

// Negative catalogue numbers count as 0, so a bad row cannot give negative weights, counts or
// prices.
int atLeastZero(int value) { return value < 0 ? 0 : value; }

int playerLevel() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return user ? user->getLevel() : 0;
}

// Maps hold objects, so the weight is boxed; drawKind reads it back with getDoubleValueForKey.
void putWeight(KWMap* map, const std::string& key, double weight) {
  KWRef<KWDouble> boxed = KWMakeRef<KWDouble>(weight);
  map->setKeyValue(key, boxed.get());
}

KWRef<KWMap> newMap() { return KWMakeRef<KWMap>(); }

}  // namespace

void TKDailyLoginLayer::splitEntryKey(const std::string& entryKey, std::string* itemKey, int* quantity) {
  itemKey->clear();
  *quantity = 0;
  // Cuts at the last "_", because item keys contain underscores themselves: "2_2_1_150" gives
  // "2_2_1" and 150.
  const size_t cut = entryKey.rfind('_');
  if (cut == std::string::npos) return;
  *itemKey = entryKey.substr(0, cut);
  const std::string digits = entryKey.substr(cut + 1);
  char* end = nullptr;
  // strtol reports overflow through errno and does not clear it on success, so an old error would
  // spoil a good number.
  errno = 0;
  const long value = std::strtol(digits.c_str(), &end, 10);
  // The key is already set here, so "2_2_1_x" or "2_2_1_15x" still names its item, with quantity
  // 0.
  if (digits.empty() || *end != '\0' || errno != 0 || value < 0 || value > INT32_MAX) return;
  *quantity = static_cast<int>(value);
}

TKVGDailyLoginBonus* TKDailyLoginLayer::configuration() {
  // Null when the row is missing or is of another class; callers then go on with zero amounts or
  // their present values.
  return dynamic_cast<TKVGDailyLoginBonus*>(VGObject::getObjectForKey(kConfigurationKey));
}

// Before the deal this is 0, which the rules below treat like a paid pick, not a free one.
int TKDailyLoginLayer::entriesLeft() const { return gridObjectArray ? gridObjectArray->count() : 0; }

std::string TKDailyLoginLayer::entryAt(int index) const {
  if (!gridObjectArray || index < 0 || index >= gridObjectArray->count()) return "";
  return gridObjectArray->getStringValueAtIndex(index, "");
}

// Enters the entry in its kind's map and in the whole deck. Both are keyed by the entry text, so a
// duplicate such as the same coin amount twice takes one place, not two.
void TKDailyLoginLayer::addToDeck(KWMap* kindMap, const std::string& entryKey) {
  if (!selectedItemsMap) selectedItemsMap = newMap();
  putWeight(kindMap, entryKey, 1.0);
  KWRef<KWString> text = KWMakeRef<KWString>(entryKey);
  selectedItemsMap->setKeyValue(entryKey, text.get());
}

void TKDailyLoginLayer::setTypeWeights() {
  typeProbabilityMap = newMap();
  // Weights of 0 are stored as well; drawKind leaves them out.
  putWeight(typeProbabilityMap.get(), kKindGems, gemsItemsProb);
  putWeight(typeProbabilityMap.get(), kKindCoins, coinsItemsProb);
  putWeight(typeProbabilityMap.get(), kKindGoods, goodsItemsProb);
  putWeight(typeProbabilityMap.get(), kKindUpgrades, expsItemsProb);
  putWeight(typeProbabilityMap.get(), kKindTools, toolsItemsProb);
}

void TKDailyLoginLayer::populateSelectedItems() {
  const int level = playerLevel();
  if (TKVGDailyLoginBonus* row = configuration()) {
    goodsItemsProb = atLeastZero(row->getGoodsItemsProb());
    toolsItemsProb = atLeastZero(row->getToolssItemsProb());
    expsItemsProb = atLeastZero(row->getExpsItemsProb());
    gemsItemsProb = atLeastZero(row->getGemsItemsProb());
    coinsItemsProb = atLeastZero(row->getCoinsItemsProb());
    goodsItemsCount = atLeastZero(row->getGoodsItemsCount());
    toolsItemsCount = atLeastZero(row->getToolssItemsCount());
    expsItemsCount = atLeastZero(row->getExpsItemsCount());
    premiumPlaysCount = atLeastZero(row->getPremiumPlaysCount());
    // The amounts are indexed from 0, so a level 1 player reads index 0.
    gemsAmountForLevel = atLeastZero(row->getGemsAmountAtLevel(level - 1));
  }
  setTypeWeights();
  // Must be emptied before the draws: addToDeck adds to this map, and coinEntryKey looks in it for
  // amounts already used.
  selectedItemsMap = newMap();
  // The methods ending in R return maps the caller owns; adopt takes that ownership over without
  // another retain. A null candidate map is allowed, as getResultItemsMapR reads it as an empty
  // pool.
  KWRef<KWMap> goodsCandidates = KWRef<KWMap>::adopt(getGoodsItemsForLevelR(level));
  KWRef<KWMap> goods = KWRef<KWMap>::adopt(getResultItemsMapR(goodsCandidates.get(), goodsItemsCount, true));
  KWRef<KWMap> upgradeCandidates = KWRef<KWMap>::adopt(getUpgradeToolItemsForLevelR(level));
  KWRef<KWMap> upgrades = KWRef<KWMap>::adopt(getResultItemsMapR(upgradeCandidates.get(), expsItemsCount, false));
  KWRef<KWMap> toolCandidates = KWRef<KWMap>::adopt(getObstacleItemsMapForLevelR(level));
  KWRef<KWMap> tools = KWRef<KWMap>::adopt(getResultItemsMapR(toolCandidates.get(), toolsItemsCount, false));
  // Coins and gems add one entry each to the three counts. A free pick needs more than 11 entries,
  // so the counts must bring at least ten distinct ones: 6 goods, 2 upgrades and 2 tools make a
  // deck of 12.
  KWRef<KWMap> coins = KWRef<KWMap>::adopt(putCoinsIntoSelectedMapR());
  KWRef<KWMap> gems = KWRef<KWMap>::adopt(putGemsIntoSelectedMapR(gemsAmountForLevel));
  itemsMapForType = newMap();
  itemsMapForType->setKeyValue(kKindGems, gems.get());
  itemsMapForType->setKeyValue(kKindCoins, coins.get());
  itemsMapForType->setKeyValue(kKindGoods, goods.get());
  itemsMapForType->setKeyValue(kKindUpgrades, upgrades.get());
  itemsMapForType->setKeyValue(kKindTools, tools.get());
}

KWMap* TKDailyLoginLayer::getGoodsItemsForLevelR(int level) {
  return getProductProbMapForStoreAndCategoriesR(level, kGoodsStore, kGoodsCategories, false);
}

KWMap* TKDailyLoginLayer::getUpgradeToolItemsForLevelR(int level) {
  // The axe and dynamite are kept out of the upgrade kind because getObstacleItemsMapForLevelR
  // offers them as a kind of their own.
  return getProductProbMapForStoreAndCategoriesR(level, kGoodsStore, kUpgradeCategories, true);
}

// Keys the catalogue does not know stay out: a prize must be something the game can pay.
KWMap* TKDailyLoginLayer::getObstacleItemsMapForLevelR(int) {
  // The level plays no part here: both tools are candidates for every player.
  TKGameConstants* constants = TKGameConstants::sharedGameConstants();
  auto* tools = new KWMap();
  for (const std::string& key : {constants->getTGAxeKey(), constants->getTGDynamiteKey()}) {
    if (key.empty() || !VGObject::getObjectForKey(key)) {
      KWLog::log("\n LOG: TKDailyLoginLayer:: obstacle tool %s is not in the catalogue", key.c_str());
      continue;
    }
    putWeight(tools, key, 1.0);
  }
  return tools;
}

KWMap* TKDailyLoginLayer::getProductProbMapForStoreAndCategoriesR(int level, int store, const std::string& categories,
                                                                  bool skipObstacleTools) {
  // Checks the first non-blank character before parsing, so that only array text goes to the JSON
  // reader.
  const size_t start = categories.find_first_not_of(" \t\r\n");
  if (start == std::string::npos || categories[start] != '[') return nullptr;
  KWRef<KWArray> numbers = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(categories));
  if (!numbers) return nullptr;
  TKGameConstants* constants = TKGameConstants::sharedGameConstants();
  const std::string axe = constants->getTGAxeKey(), dynamite = constants->getTGDynamiteKey();
  const float version = KWUtil::getBundledVersion();
  auto* candidates = new KWMap();
  for (int i = 0; i < numbers->count(); ++i) {
    const int category = numbers->getIntValueAtIndex(i, 0);
    // An element that is not a number falls back to 0 and is skipped together with zero and
    // negative categories.
    if (category <= 0 || store <= 0) continue;
    auto* found = dynamic_cast<VGCategory*>(VGObject::getCategory(store, category));
    // The product map is adopted for this round of the loop; a missing category gives none and the
    // next one is tried.
    KWRef<KWMapI> products = KWRef<KWMapI>::adopt(found ? found->getProductsTillLevelN(level) : nullptr);
    if (!products) continue;
    for (const auto& entry : *products) {
      auto* product = dynamic_cast<VGProduct*>(entry.second);
      if (!product || !TKUtil::doVersionExistsBetween(version, product->getMinVersion(), product->getMaxVersion()))
        continue;
      const std::string key = product->getKey();
      if (skipObstacleTools && (key == axe || key == dynamite)) continue;
      // Keyed by product, so one found in two categories is still a single candidate with the same
      // chance as the others.
      putWeight(candidates, key, 1.0);
    }
  }
  return candidates;
}

KWMap* TKDailyLoginLayer::getResultItemsMapR(KWMap* candidates, int count, bool fillWithCoins) {
  // Retains the caller's map and does not copy it, so the deletions below take the drawn keys out
  // of the candidates too.
  KWRef<KWMap> pool = candidates ? KWRef<KWMap>::retain(candidates) : newMap();
  auto* result = new KWMap();
  count = atLeastZero(count);
  // Makes up the shortfall with coins first: for a count of 6 and 4 candidates, i runs over 4 and
  // 5 and adds two coin entries, which leaves four slots for the goods.
  if (fillWithCoins && count >= pool->count()) {
    for (int i = pool->count(); i < count; ++i) addToDeck(result, coinEntryKey());
  }
  // Counts what really went in, because two equal coin amounts would have merged into one entry.
  int missing = count - result->count();
  int draws = 0;
  for (int slot = result->count(); slot < count; ++slot) {
    std::string pick;
    do {
      ++draws;
      pick = TKUtil::getByProbability(pool.get());
    } while ((pick.empty() || pick == "0") && draws < missing);
    if (pick.empty() || pick == "0") continue;
    // Drawn products come as single pieces, so the quantity part is 1.
    addToDeck(result, pick + "_1");
    // Taken out of the pool so that the same product cannot be drawn for a later slot.
    pool->deleteValueForKey(pick);
    --missing;
  }
  return result;
}

int TKDailyLoginLayer::getRandomCoinsFor(float minimum, float maximum, int base) {
  // Base 10 at level 5 with a factor of 1.5 gives 75. Fractions are cut off, and level 0 or a
  // negative product gives 0.
  const float amount = static_cast<float>(base) * static_cast<float>(playerLevel()) *
                       TKUtil::getRandomNumberInRange(minimum, maximum);
  return amount > 0 ? static_cast<int>(amount) : 0;
}

// Redraws while the amount is already in the deck, at most five draws; the last one stands.
std::string TKDailyLoginLayer::coinEntryKey() {
  TKVGDailyLoginBonus* row = configuration();
  // Without the row the base is 0, so the amount is 0 whatever the range gives.
  const int base = row ? row->getCoinsBaseAmount() : 0;
  const float minimum = row ? static_cast<float>(row->getCoinsMinRand()) : 1.0f;
  const float maximum = row ? static_cast<float>(row->getCoinsMaxRand()) : 0.0f;
  std::string key;
  for (int draw = 0; draw < kCoinDraws; ++draw) {
    key = std::string(TKItemKey::kCoins) + "_" + std::to_string(getRandomCoinsFor(minimum, maximum, base));
    if (!selectedItemsMap || !selectedItemsMap->getValueForKey(key)) break;
  }
  return key;
}

KWMap* TKDailyLoginLayer::putCoinsIntoSelectedMapR() {
  auto* coins = new KWMap();
  addToDeck(coins, coinEntryKey());
  return coins;
}

KWMap* TKDailyLoginLayer::putGemsIntoSelectedMapR(int amount) {
  auto* gems = new KWMap();
  // The amount may be 0; the entry then still takes its place in the deck as a gem card.
  addToDeck(gems, std::string(TKItemKey::kGems) + "_" + std::to_string(atLeastZero(amount)));
  return gems;
}

void TKDailyLoginLayer::loadGridObjectArray() {
  // Either branch gives a new array owned here, hence adopt. An empty deck leaves an empty array,
  // and entriesLeft answers 0.
  gridObjectArray = KWRef<KWArray>::adopt(selectedItemsMap ? selectedItemsMap->getAllKeysN() : new KWArray());
  shuffleItemsArray();
}

void TKDailyLoginLayer::shuffleItemsArray() {
  if (!gridObjectArray) return;
  const int n = gridObjectArray->count();
  for (int i = 0; i < n; ++i) {
    // Swaps each place with itself or a later one: for n = 12 and i = 3 the number runs from 0 to
    // 8, so j lies between 3 and 11.
    const int j = i + TKUtil::getServerMixedNumberInRange(0, n - 1 - i, kShuffleSalt);
    if (j == i || j >= n) continue;
    // Both objects are held during the swap; otherwise replacing place i could release its old
    // object before it is put at place j.
    KWRef<KWObject> atI = KWRef<KWObject>::retain(gridObjectArray->getValueAtIndex(i));
    KWRef<KWObject> atJ = KWRef<KWObject>::retain(gridObjectArray->getValueAtIndex(j));
    gridObjectArray->replaceValueAtIndex(i, atJ.get());
    gridObjectArray->replaceValueAtIndex(j, atI.get());
  }
}

void TKDailyLoginLayer::updateSelectedItemIndexForKey(const std::string& entryKey) {
  // Takes the first match; a key that is not in the array leaves the index unchanged.
  for (int i = 0; i < entriesLeft(); ++i) {
    if (entryAt(i) == entryKey) {
      selectedItemIndex = i;
      return;
    }
  }
}

void TKDailyLoginLayer::deleteKeyFromItemsMapForType(const std::string& entryKey) {
  // Works on selectedItemsMap, not on the kind maps. drawEntryOfKind checks against that map, so
  // the entry can no longer be drawn from its kind.
  if (!entryKey.empty() && selectedItemsMap) selectedItemsMap->deleteValueForKey(entryKey);
}

std::string TKDailyLoginLayer::drawKind() {
  if (!typeProbabilityMap || !itemsMapForType) return "";
  KWRef<KWMap> live = newMap();
  for (const auto& kind : *typeProbabilityMap) {
    const double weight = typeProbabilityMap->getDoubleValueForKey(kind.first, 0);
    // The trial draw only tests whether the kind still has an entry in the deck; its result is
    // thrown away. Kinds that are used up thus leave the draw, and their weight no longer counts:
    // of weights 10, 30 and 60 without the first, 30 and 60 remain.
    if (weight > 0 && !drawEntryOfKind(kind.first.str()).empty()) putWeight(live.get(), kind.first.str(), weight);
  }
  const std::string kind = TKUtil::getByProbability(live.get());
  return kind == "0" ? "" : kind;
}

std::string TKDailyLoginLayer::drawEntryOfKind(const std::string& kind) {
  auto* entries = itemsMapForType ? dynamic_cast<KWMap*>(itemsMapForType->getValueForKey(kind)) : nullptr;
  if (!entries || !selectedItemsMap) return "";
  KWRef<KWMap> inDeck = newMap();
  for (const auto& entry : *entries) {
    // An entry counts only if its kind map and the deck both still hold it. All get weight 1, so
    // the chances within a kind are equal.
    if (selectedItemsMap->getValueForKey(entry.first)) putWeight(inDeck.get(), entry.first.str(), 1.0);
  }
  const std::string pick = TKUtil::getByProbability(inDeck.get());
  return pick == "0" ? "" : pick;
}

void TKDailyLoginLayer::changeTextureToActualItem(engine::Node* card) {
  std::string entry;
  const std::string kind = drawKind();
  if (!kind.empty()) {
    // Not null here, since drawKind names only kinds for which an entry was found.
    auto* entries = dynamic_cast<KWMap*>(itemsMapForType->getValueForKey(kind));
    entry = drawEntryOfKind(kind);
    entries->deleteValueForKey(entry);
    // The last entry of a kind is not drawn again; it still shows when the rest is revealed.
    if (entries->count() <= 1) typeProbabilityMap->deleteValueForKey(kind);
  }
  // When no kind can be drawn any more, the first entry in deal order is used, so a pick still
  // yields a prize while entries are left.
  if (entry.empty()) entry = entryAt(0);
  if (entry.empty()) {
    KWLog::log("\n LOG: TKDailyLoginLayer:: no entry left to draw");
    // Leaves before payment and booking, so an empty deck costs the player nothing.
    return;
  }
  // itemFlippedCB reads this index later to show the claim callout for the same entry.
  updateSelectedItemIndexForKey(entry);
  // With 12 entries left the pick is free, with 11 or fewer it is paid. The drawn entry is still
  // counted at this point.
  const bool freePick = entriesLeft() > kFreePickThreshold;
  changeTextureToItem(card, entryAt(selectedItemIndex), true);
  bookPick(freePick);
}

void TKDailyLoginLayer::bookPick(bool freePick) {
  TKGameState* state = TKGameState::sharedGameState();
  if (freePick) {
    // Set on drawing, not on claiming, since the prize is already paid and the day's free pick is
    // used up.
    freePickDrawn = true;
    if (TKUserState* stats = state->getUserStats())
      stats->setDailyLoginUseTime(static_cast<uint32_t>(VGGameLoader::sharedInstance()->getServerTime()));
    if (TKQuestManager* quests = state->getQuestManager())
      quests->performQuestAction(kDailyLoginQuestAction, TKItemKey::kCollect, 1);
    return;
  }
  // The price is charged when the card turns, not when the round starts; moveCost must still hold
  // what startAction worked out.
  TKMainController::updateAndLogCurrency(moveCost, kGArithmaticOperationTypeSubtract, kGPremiumItemTypeGems, kSource);
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->updatePlayerHud();
}

void TKDailyLoginLayer::payEntry(const std::string& entryKey) {
  std::string key;
  int quantity = 0;
  splitEntryKey(entryKey, &key, &quantity);
  // An entry without an item key is neither paid nor recorded.
  if (key.empty()) return;
  if (key == TKItemKey::kGems || key == TKItemKey::kCoins) {
    const kGPremiumItemType currency = key == TKItemKey::kGems ? kGPremiumItemTypeGems : kGPremiumItemTypeCoins;
    TKMainController::updateAndLogCurrency(quantity, kGArithmaticOperationTypeAdd, currency, kSource);
  } else {
    TKCentralStorageWrapper::sharedStorageWrapper()->addItem(key, quantity, engine::Point(0, 0), false, 1.0f);
  }
  TKAnalyticsManager* analytics = TKAnalyticsManager::sharedTKAnalyticsManager();
  // Uses the same test as changeTextureToActualItem and must run while the entry is still in the
  // array: with 11 left, a free pick would be recorded as a paid one.
  if (entriesLeft() > kFreePickThreshold) {
    analytics->logFreeLoginBonusAvailed("LOGINBONUSUI", key, quantity);
  } else {
    analytics->logPremiumLoginBonusUsed("LOGINBONUSGEMSUSE", moveCost, key, quantity);
  }
}

int TKDailyLoginLayer::priceOfNextPick() const {
  TKVGDailyLoginBonus* row = configuration();
  // The first paid pick, with 11 entries left, reads cost 0 in the list, the next with 10 left
  // cost 1. With 12 left the index would be -1, so ask only after the free pick.
  return row ? atLeastZero(row->getcostForMove(kFreePickThreshold - entriesLeft())) : 0;
}

void TKDailyLoginLayer::startAction(engine::Ref*) {
  const int left = entriesLeft();
  bool checkFailed = false;
  if (left <= kFreePickThreshold) {
    if (configuration()) {
      // Kept in the member because bookPick charges it and payEntry records it after the card has
      // turned.
      moveCost = priceOfNextPick();
      KWRef<TKResourceChecker> checker = KWMakeRef<TKResourceChecker>(nullptr);
      checkFailed = !checker->canPurchaseItemWithPrice(moveCost, kGPremiumItemTypeGems, true, false);
    }
  }
  TKUser* user = TKGameState::sharedGameState()->getUser();
  // A free round asks for no balance at all. A paid one needs the checker's consent, a user, and
  // enough bucks for moveCost; otherwise the method returns without touching the start state.
  const bool starts = left > kFreePickThreshold || (!checkFailed && user && user->getBucks() >= moveCost);
  if (!starts) return;
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  // Switches the start state off before the cards begin to move; the callout callbacks turn it on
  // again for a later round.
  disbleStartActionState();
  flipItems();
}

// Another pick is offered while more than premiumPlaysCount + 1 entries remain. With a count of 3,
// five entries give 1 and allow it, four give 0 and do not.
bool TKDailyLoginLayer::canPlayAgain() const { return entriesLeft() - premiumPlaysCount - 1 > 0; }
