// TKResourceChecker: price checks, payments with the gem shortcut, goods checks and the shortage
// popups they open.
#include "TKResourceChecker.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "Classes/Common/TKItemKeys.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWIntU.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWShort.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "TKCentralStorageWrapper.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/PopUpFramework/TKLayer.h"
#include "Classes/UI/TKNotEnoughCurrencyPopUp.h"
#include "Classes/UI/Operations/TKOperation.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/StoragePopUp/TKResourceNeedPopUpLayer.h"
#include "TKResourceNeededInfo.h"
#include "Classes/UI/TKUseLastCrop.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"
#include "Classes/Catalogue/Goods/TKVGInputInfo.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"
#include "platform/engine/Log.h"

namespace {

TKPopUpManager* popUpManager() { return TKGameState::sharedGameState()->getPopUpManager(); }

void show(TKBasePopUp* popUp, int tag) {
  // Callers pass on what a popup's getInstance returned without testing it; null shows nothing.
  if (!popUp) return;
  popUp->setTag(tag);
  popUpManager()->addAndShowPopUp(popUp);
}

void refreshHud() {
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->updatePlayerHud();
}

TKUser* player() { return TKGameState::sharedGameState()->getUser(); }

int gemsToCoins() {
  const int32_t rate = TKGameConstants::sharedGameConstants()->getGemsToCoinsConversion();
  // coinsInGems divides by this rate, so a zero or negative constant is replaced by 1.
  return rate > 0 ? rate : 1;
}

int voucherToGems() { return TKGameConstants::sharedGameConstants()->getVoucherToGemsConversion(); }

int coinsInGems(int coins) {
  // Rounds up, so part of a gem costs a whole one: at 10 coins per gem, 25 coins give 2.5 and cost
  // 3. The casts keep the division from dropping the fraction before ceil sees it.
  return static_cast<int>(std::ceil(static_cast<float>(coins) / static_cast<float>(gemsToCoins())));
}

int vouchersInGems(int vouchers) {
  // The voucher rate is gems per voucher, so it multiplies where the coin rate divides: at a rate
  // of 3, 4 vouchers cost 12 gems.
  return static_cast<int>(std::ceil(static_cast<float>(vouchers) * static_cast<float>(voucherToGems())));
}

bool shortagePopUpAllowed() {
  TKMainController* controller = TKMainController::getMainController();
  // Without a main controller the goods check still gives its result but shows no popup.
  return controller && controller->getShowShortagePopUp();
}

// A needed count from any integer box (a needs map read from JSON holds long longs); -1 for
// anything else, or for a count beyond 32 bits.
int neededCount(const KWObject* value) {
  if (!value) return -1;
  int64_t count = 0;
  // The class id names the box's exact type, which makes each static_cast below valid.
  switch (value->getCID()) {
    case kKWClassIdShort: count = static_cast<const KWShort*>(value)->getValue(); break;
    case kKWClassIdInt: count = static_cast<const KWInt*>(value)->getValue(); break;
    case kKWClassIdIntU: count = static_cast<const KWIntU*>(value)->getValue(); break;
    case kKWClassIdLong: count = static_cast<const KWLong*>(value)->getValue(); break;
    case kKWClassIdLongLong: count = static_cast<const KWLongLong*>(value)->getValue(); break;
    default: return -1;
  }
  // The range is tested while the count is still 64 bits wide; 3000000000 gives -1 here instead of
  // being narrowed to some other number.
  if (count < std::numeric_limits<int32_t>::min() || count > std::numeric_limits<int32_t>::max()) return -1;
  return static_cast<int>(count);
}

}  // namespace

TKResourceChecker::TKResourceChecker(TKLayer* layer) : m_layer(layer) {}

engine::Point TKResourceChecker::layerPosition() const { return m_layer ? m_layer->getPosition() : engine::Point(); }

TKResourceNeededInfo* TKResourceChecker::getResourceNeededInfoR(kGPremiumItemType currency) {
  // The gem texts also serve any currency that is neither coins nor vouchers.
  const char* titleKey = "NOT_ENOUGH_GEMS";
  const char* nameKey = "GEMS";
  if (currency == kGPremiumItemTypeCoins) {
    titleKey = "NOT_ENOUGH_COINS";
    nameKey = "COINS_TEXT";
  } else if (currency == kGPremiumItemTypeVouchers) {
    titleKey = "NOT_ENOUGH_VOUCHERS";
    nameKey = "VOUCHER_TEXT";
  }
  const std::string name = TKUtil::localisedText(nameKey);
  auto* info = new TKResourceNeededInfo();
  info->setTitleText(TKUtil::localisedText(titleKey));
  info->setMessageText(KWLocaleManager::formatText(TKUtil::localisedText("NOT_ENOUGH_CURRENCY"), {name}));
  info->setButtonText(KWLocaleManager::formatText(TKUtil::localisedText("BUY_MORE_CURRENCY"), {name}));
  info->setBuyType(currency);
  info->setObjectPosition(layerPosition());
  return info;
}

TKResourceNeededInfo* TKResourceChecker::getResourceNeededInfoR(const std::string& key, int count) {
  auto* info = new TKResourceNeededInfo();
  VGObject* row = VGObject::getObjectForKey(key);
  auto* product = dynamic_cast<VGProduct*>(row);
  if (row) info->setTitleText(row->getName());
  info->setRequireItemCount(count);
  info->setBuyType(TKUtil::getBuyCurrencyType(product));
  info->setCurrency(TKUtil::getBuyPrice(product));
  info->setRequireItemKey(key);
  info->setObjectPosition(layerPosition());
  return info;
}

bool TKResourceChecker::canPurchaseItemWithPrice(int price, kGPremiumItemType currency, bool showPopup,
                                                 bool offerCoinShortcut) {
  // Cleared before any return, so an earlier call's popup is not reported for this one.
  m_didShowPopUp = false;
  if (price < 0) {
    // Bad catalogue data: reported and the app is asked to quit; nothing can be bought with it.
    engine::log("Metadata ---- %d ", price);
    TKAnalyticsManager::sharedTKAnalyticsManager()->logGameHackEvent(price);
    KWUtil::quitGame();
    return false;
  }
  TKUser* user = player();
  bool result = false;
  // Vouchers are settled inside their case. Gems, and short coins without the shortcut, leave the
  // switch and share the not-enough-currency popup below.
  switch (currency) {
    case kGPremiumItemTypeCoins: {
      const int held = user ? user->getCoins() : 0;
      if (held >= price) return true;
      // The shortcut popup does not depend on showPopup. With 30 coins held and a price of 100 it
      // is opened for the missing 70.
      if (offerCoinShortcut) {
        showCoinsShortPopup(price - held);
        return false;
      }
      break;
    }
    case kGPremiumItemTypeVouchers: {
      const int held = user ? user->getVouchers() : 0;
      // Neither showPopup nor offerCoinShortcut is consulted for vouchers.
      if (held < price) {
        showVoucherShortPopUp(price - held);
        return false;
      }
      return true;
    }
    case kGPremiumItemTypeGems:
      // Without a user no gem price is met, not even 0, whereas coins and vouchers count as 0
      // held.
      result = user && user->getBucks() >= price;
      break;
    default:
      return false;
  }
  if (showPopup && !result) {
    TKResourceNeededInfo* info = getResourceNeededInfoR(currency);
    TKNotEnoughCurrencyPopUp* popUp = TKNotEnoughCurrencyPopUp::getInstance(info);
    // Gives up the reference that getResourceNeededInfoR handed over; the popup has been built
    // from the record by now.
    info->release();
    show(popUp, kPopUpTagNotEnoughCurrency);
    m_didShowPopUp = popUp != nullptr;
  }
  return result;
}

void TKResourceChecker::performPurchaseActionWithPrice(int amount, kGPremiumItemType currency,
                                                       const std::string& eventId, bool shortcut) {
  if (amount < 0) {
    KWLog::log("TKResourceChecker: refused a negative amount %d", amount);
    return;
  }
  TKMainController* controller = TKMainController::sharedMainController();
  TKUser* user = player();
  int toTake = amount;
  // Gems have no shortcut, and without a user there is no holding to split, so in both cases the
  // whole amount is taken in the given currency.
  if (shortcut && user && (currency == kGPremiumItemTypeCoins || currency == kGPremiumItemTypeVouchers)) {
    int held = 0;
    int missing = 0;
    int gems = 0;
    if (currency == kGPremiumItemTypeCoins) {
      held = user->getCoins();
      // For coins, amount is the whole price. With 100 to pay, 30 held and 10 coins per gem, 70
      // are missing: 7 gems are taken first, then the 30 coins.
      missing = amount - held;
      gems = coinsInGems(missing);
    } else {
      held = user->getVouchers();
      // For vouchers, amount is already the shortage, so the holding is not subtracted again. With
      // amount 4 and a rate of 3, 12 gems are taken and then whatever vouchers are held.
      missing = amount;
      gems = vouchersInGems(amount);
    }
    // Coins that cover the price give a missing count of 0 or less; the gem figure is then ignored
    // and toTake stays the full amount.
    if (missing > 0) {
      controller->updateAndLogCurrency(gems, kGArithmaticOperationTypeSubtract, kGPremiumItemTypeGems,
                                       eventId + "SHORTCUT");
      toTake = held;
    }
  }
  // Another currency takes nothing here, though the HUD is still refreshed.
  if (currency == kGPremiumItemTypeGems || currency == kGPremiumItemTypeCoins ||
      currency == kGPremiumItemTypeVouchers) {
    controller->updateAndLogCurrency(toTake, kGArithmaticOperationTypeSubtract, currency, eventId);
  }
  refreshHud();
}

void TKResourceChecker::showShortPopUp(int shortage, int gems, const std::string& key, int buyType,
                                       const char* titleKey, const char* firstMessageKey) {
  // Wraps the shortage in a single record inside an array, because the missing-resources popup
  // takes a list. The price field holds the gem cost of the whole shortage, not of one unit.
  auto* info = new TKResourceNeededInfo();
  info->setTitleText(TKUtil::localisedText(titleKey));
  info->setRequireItemCount(shortage);
  info->setCurrency(gems);
  info->setRequireItemKey(key);
  info->setBuyType(buyType);
  info->setObjectPosition(layerPosition());
  auto* records = new KWArray();
  records->addValue(info);
  // The array keeps the record from here on; the array itself is released once the popup has been
  // made from it.
  info->release();
  TKResourceNeedPopUpLayer* popUp = TKResourceNeedPopUpLayer::getInstance(records, m_layer);
  records->release();
  // Returning here leaves m_didShowPopUp as it was, so a popup that could not be made is not
  // reported.
  if (!popUp) return;
  popUp->setTag(kPopUpTagResourceNeeded);
  popUp->setMessage(
      KWLocaleManager::formatText("%s\n%s", {TKUtil::localisedText(firstMessageKey), TKUtil::localisedText("RESOURCE_NEEDED_COIN_SHORT_MESSAGE_2")}));
  popUpManager()->addAndShowPopUp(popUp);
  m_didShowPopUp = true;
}

void TKResourceChecker::showCoinsShortPopup(int shortage) {
  if (shortage <= 0) return;
  // Coins pass buy type 0, a flat gem price, while vouchers pass their own currency type.
  showShortPopUp(shortage, coinsInGems(shortage), TKItemKey::kCoins, 0, "COINS_TEXT", "RESOURCE_NEEDED_COIN_SHORT_MESSAGE_1");
}

void TKResourceChecker::showVoucherShortPopUp(int shortage) {
  if (shortage <= 0) return;
  showShortPopUp(shortage, vouchersInGems(shortage), TKItemKey::kVouchers, kGPremiumItemTypeVouchers, "VOUCHER_TEXT",
                 "RESOURCE_NEEDED_VOUCHERS_SHORT_MESSAGE_1");
}

bool TKResourceChecker::isCropKey(const std::string& key) {
  const size_t first = key.find('_');
  if (first == std::string::npos) return false;
  // atoi stops at the first character that is no digit, so "3_2_15" reads as 3 and 2 and matches,
  // while "3_20_1" reads as 3 and 20 and does not. A key without an underscore was turned away
  // above.
  return std::atoi(key.c_str()) == 3 && std::atoi(key.c_str() + first + 1) == 2;
}

bool TKResourceChecker::checkResourcesAvailablity(KWMap* needs, const std::string& message,
                                                  bool skipLastCropWarning) {
  m_didShowPopUp = false;
  if (!needs) return false;
  // An emptied message is what silences both popups below; the result is worked out the same way
  // either way.
  const std::string shownMessage = shortagePopUpAllowed() ? message : std::string();
  TKFarmManager* farm = TKGameState::sharedGameState()->getFarmManager();
  TKCentralStorageWrapper* storage = TKCentralStorageWrapper::sharedStorageWrapper();
  // Needs are sorted into two lists, since the last-crop warning and the missing-resources popup
  // show different records. A good lands in one list at most.
  KWArray* lastCrops = new KWArray();
  KWArray* shortages = new KWArray();
  for (const auto& entry : *needs) {
    const std::string key = entry.first.str();
    if (key.empty()) continue;
    const int needed = neededCount(entry.second);
    const int held = storage->getCountForKey(key);
    const bool growing = farm && farm->isCropSeededOnPatch(key);
    TKResourceNeededInfo* info = nullptr;
    // Catches a crop that would be used up with none seeded on a patch. Holding 2 and needing 2
    // lands here with a missing count of 0, so the check returns false although the goods suffice;
    // needing 5 lands here too, with 3. Holding 0 goes to the plain shortage below. Passing
    // skipLastCropWarning turns this branch off.
    if (!skipLastCropWarning && isCropKey(key) && !growing && held != 0 && needed >= held) {
      info = getResourceNeededInfoR(key, needed - held);
      lastCrops->addValue(info);
    } else if (held < needed) {
      info = getResourceNeededInfoR(key, needed - held);
      shortages->addValue(info);
    }
    // The array holds its own reference, so the one from getResourceNeededInfoR is given up.
    if (info) info->release();
  }
  const bool result = lastCrops->count() == 0 && shortages->count() == 0;
  // The last-crop warning goes first: when both lists have records, the plain shortages are not
  // shown by this call. The popup also receives the full needs map.
  if (!shownMessage.empty() && lastCrops->count() > 0) {
    TKUseLastCrop* popUp = TKUseLastCrop::getInstance(lastCrops, m_layer, needs, shownMessage);
    show(popUp, kPopUpTagConfirmation);
    m_didShowPopUp = popUp != nullptr;
  } else if (!shownMessage.empty() && !result) {
    TKResourceNeedPopUpLayer* popUp = TKResourceNeedPopUpLayer::getInstance(shortages, m_layer);
    if (popUp && shownMessage != kDefaultMessage) popUp->setMessage(shownMessage);
    show(popUp, kPopUpTagResourceNeeded);
    m_didShowPopUp = popUp != nullptr;
  }
  lastCrops->release();
  shortages->release();
  return result;
}

bool TKResourceChecker::checkResourcesAvailablity(const std::string& key, int count, const std::string& message) {
  // A one-entry map lets a single good go through the same loop as a full needs map, last-crop
  // warning included.
  auto* needs = new KWMap();
  auto* boxed = new KWInt(count);
  needs->setKeyValue(key, boxed);
  boxed->release();
  const bool result = checkResourcesAvailablity(needs, message, false);
  needs->release();
  return result;
}

KWMap* TKResourceChecker::inputsOfOperationR(TKOperation* operation) {
  // Null and an empty map differ for the checks: null fails, while an operation whose product has
  // no inputs gives an empty map, which passes.
  if (!operation) return nullptr;
  auto* product = dynamic_cast<TKVGBarnProduct*>(VGObject::getObjectForKey(operation->getKey()));
  auto* needs = new KWMap();
  KWArray* inputs = product ? product->getInput() : nullptr;
  for (int i = 0; inputs && i < inputs->count(); ++i) {
    auto* input = dynamic_cast<TKVGInputInfo*>(inputs->getValueAtIndex(i));
    if (!input) continue;
    auto* boxed = new KWInt(input->getQuantity());
    needs->setKeyValue(input->getId(), boxed);
    boxed->release();
  }
  return needs;
}

bool TKResourceChecker::checkResourcesAvailablity(TKOperation* operation, const std::string& message) {
  KWMap* needs = inputsOfOperationR(operation);
  // The map is ours, so it is released only after the check and any popup made from it.
  const bool result = checkResourcesAvailablity(needs, message, false);
  if (needs) needs->release();
  return result;
}

void TKResourceChecker::deductItemsFromInventory(KWMap* needs, const engine::Point& at) {
  if (!needs) return;
  engine::Point point = at;
  TKCentralStorageWrapper* storage = TKCentralStorageWrapper::sharedStorageWrapper();
  for (const auto& entry : *needs) {
    if (entry.first.empty()) continue;
    // The point is raised before the count is tested, so a good that is skipped still uses up its
    // step. Starting from y 100, the goods stand at 150, 200 and 250.
    point.y += kDeductStep;
    const int count = neededCount(entry.second);
    // neededCount gives -1 for a value it cannot read; such a good is logged and the rest are
    // still taken.
    if (count < 0) {
      KWLog::log("\n LOG: TKResourceChecker:: %s needs no whole count; nothing is taken", entry.first.c_str());
      continue;
    }
    storage->consumeItemForKey(entry.first.str(), count, point);
  }
}

void TKResourceChecker::deductItemsFromInventory(TKOperation* operation, const engine::Point& at) {
  KWMap* needs = inputsOfOperationR(operation);
  // The map form accepts null, so only the release needs a guard.
  deductItemsFromInventory(needs, at);
  if (needs) needs->release();
}
