// TKResourceNeedPopUpLayer: totals, the table of rows, buying or closing with one report to the
// calling layer, the analytics of the offer and the icon press feedback.
#include "TKResourceNeedPopUpLayer.h"

#include <cstdint>
#include <limits>

#include "Classes/Common/TKItemKeys.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/Sound/SoundManager.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "Classes/UI/PopUpFramework/TKLayer.h"
#include "Classes/Backend/Models/TKObject.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "TKResourceNeededCell.h"
#include "Classes/Storage/TKResourceNeededInfo.h"
#include "Classes/Common/TKUtil.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Touch.h"

namespace {

constexpr const char* kLayoutFile = "TKResourceNeedPopUpLayer.ccbi";
// These are values of the calling layer's getObjectType that makeLog treats specially: 31 and 39
// log nothing, 35 logs a fixed item name, and 25 and 26 leave the item name empty.
constexpr int kGiftShopType = 31;
constexpr int kMoleMinePopUpType = 39;
constexpr int kOrderType = 25;
constexpr int kShopPurchaseType = 26;
constexpr int kTrainOrderType = 35;

// Gives null past the end or for an entry of another class, so a row can ask for three records
// without counting first. Only the upper end is checked; the index must not be negative.
TKResourceNeededInfo* recordAt(KWArray* records, int index) {
  return index < records->count() ? dynamic_cast<TKResourceNeededInfo*>(records->getValueAtIndex(index)) : nullptr;
}

// Keys that are never put into storage as goods: the purchase skips addItem for them, and the
// stock limit does not apply.
bool isCurrencyKey(const std::string& key) { return key == TKItemKey::kGems || key == TKItemKey::kCoins || key == TKItemKey::kVouchers; }

}  // namespace

// Gives a bare popup without records or calling layer, as the layout loader needs while the
// document is read; getInstance completes it.
TKResourceNeedPopUpLayer* TKResourceNeedPopUpLayer::create() {
  return engine::createAutoreleased<TKResourceNeedPopUpLayer>();
}

// The array is adopted, so the reference from new becomes the popup's own and no release is due.
// It exists from construction on, which is why the other methods use records without a null check.
TKResourceNeedPopUpLayer::TKResourceNeedPopUpLayer()
    : TKTablePopUp(kTouchPriority, engine::Size(kCellWidth, kCellHeight)),
      records(KWRef<KWArray>::adopt(new KWArray())) {}

TKResourceNeededCell* TKResourceNeedPopUpLayer::getPressedCell() const { return touchedCellAs<TKResourceNeededCell>(); }

// The order matters: the calling layer and the records must be set before makeLog, which logs
// nothing when either is lacking. The laid-out members are used only after the document has been
// read, and each may be absent.
TKResourceNeedPopUpLayer* TKResourceNeedPopUpLayer::getInstance(KWArray* records, TKLayer* layer) {
  TKResourceNeedPopUpLayer* popUp = KWReadLayoutView<TKResourceNeedPopUpLayer>(kLayoutFile);
  if (!popUp) return nullptr;
  popUp->callingLayer = engine::RefPtr<TKLayer>::retain(layer);
  popUp->initView(records);
  popUp->setTouchEnabled(true);
  popUp->makeLog("SHORTCUTOFFER", "gems_cost");
  if (popUp->buttonsMenu_) popUp->buttonsMenu_->setHandlerPriority(kTouchPriority);
  popUp->setMessage(TKUtil::localisedText("NOT_ENOUGH_RESOURCES"));
  popUp->setTitle(TKUtil::localisedText("OOPS_TEXT"));
  popUp->setLabelsText();
  if (popUp->backgroundSprite_) TKUtil::exactFitResolution(popUp->backgroundSprite_.get());
  SoundManager::sharedSoundManager()->playOrderItemsMissingEffect();
  return popUp;
}

void TKResourceNeedPopUpLayer::setMessage(const std::string& message) {
  if (messageLbl_) messageLbl_->setString(message);
}

void TKResourceNeedPopUpLayer::setTitle(const std::string& title) {
  if (titleLbl_) titleLbl_->setString(title);
}

void TKResourceNeedPopUpLayer::setLabelsText() {
  if (buttonTextLbl_) buttonTextLbl_->setString(TKUtil::localisedText("START_THE_ACTION"));
}

// Starts from an empty list and zero totals, so a second call does not add to the first. With a
// null array it stops there, leaving the price display and the table untouched; entries of another
// class are dropped.
void TKResourceNeedPopUpLayer::initView(KWArray* newRecords) {
  records->emptyVector();
  totalBucksPrice = 0;
  totalCoinsPrice = 0;
  if (!newRecords) return;
  for (int i = 0; i < newRecords->count(); ++i) {
    auto* info = dynamic_cast<TKResourceNeededInfo*>(newRecords->getValueAtIndex(i));
    if (!info) continue;
    records->addValue(info);
    // Types 2 and 1 carry a price per piece, while in any other type the currency value is already
    // the price of the whole record, in gems. For example, 3 pieces at 5 of type 2 add 15 coins, 4
    // pieces at 2 of type 1 add 8 gems, and a record of another type with currency 7 adds 7 gems
    // whatever its count.
    switch (info->getBuyType()) {
      case 2:
        totalCoinsPrice += info->getCurrency() * info->getRequireItemCount();
        break;
      case 1:
        totalBucksPrice += info->getCurrency() * info->getRequireItemCount();
        break;
      default:
        totalBucksPrice += info->getCurrency();
        break;
    }
  }
  // There is one icon and one label, so the gem total is shown whenever it is above zero and the
  // coin total otherwise.
  const bool gems = totalBucksPrice > 0;
  TKUtil::setSpriteTexture(priceIcon1.get(), gems ? "gem_icon_medium.png" : "coin_icon_medium.png");
  if (priceLabel1) {
    priceLabel1->setString(
        KWLocaleManager::formatText("%d", {std::to_string(gems ? totalBucksPrice : totalCoinsPrice)}));
  }
  createTableView();
}

// Six records fill two rows and stay still at priority -125; a seventh starts a third row and the
// table moves to -135, ahead of the popup's own -132.
void TKResourceNeedPopUpLayer::createTableView() {
  const int count = records->count();
  const int priority = count > 2 * kRecordsPerRow ? kScrollingTablePriority : kStillTablePriority;
  // An existing table ends the call here, which also keeps the node from being shifted down a
  // second time.
  if (!tableNode || m_tableView) return;
  if (count <= kRecordsPerRow) {
    engine::Point position = tableNode->getPosition();
    tableNode->setPosition(engine::Point(position.x, position.y - kShortTableShift));
  }
  if (count > 0) makeTableView(tableNode.get(), priority);
}

unsigned int TKResourceNeedPopUpLayer::numberOfCellsInTableView(engine::TableView*) {
  return rowsFor(records->count(), kRecordsPerRow);
}

// Row r starts at record 3r. With 7 records, row 2 starts at index 6, so the first slot gets the
// last record, and indexes 7 and 8 give null, which hides the other two slots.
engine::TableViewCell* TKResourceNeedPopUpLayer::createCellForIndex(engine::TableView* table, unsigned int row) {
  auto* cell = reusedCell<TKResourceNeededCell>(table);
  if (!cell) return nullptr;
  // The last row's slots past the last record stay empty; a lone record stands in the middle.
  const int first = static_cast<int>(row) * kRecordsPerRow;
  TKResourceNeededInfo* info1 = recordAt(records.get(), first);
  TKResourceNeededInfo* info2 = recordAt(records.get(), first + 1);
  TKResourceNeededInfo* info3 = recordAt(records.get(), first + 2);
  if (records->count() == 1) {
    cell->updateCell(nullptr, info1, nullptr);
  } else {
    cell->updateCell(info1, info2, info3);
  }
  return cell;
}

// The layer is held in a local reference during the callback, because the callback may lead to
// this popup, and with it the member reference, being released.
void TKResourceNeedPopUpLayer::report(bool bought, int gems) {
  if (!callingLayer) return;
  engine::RefPtr<TKLayer> layer = engine::RefPtr<TKLayer>::retain(callingLayer.get());
  layer->resourceNeededCallback(bought, gems);
}

// Removing the popup may drop its last reference, so it holds itself until the method ends. The
// cancel is not reported here but by removePopUp, while reportOnRemoval is still set.
void TKResourceNeedPopUpLayer::crossButtonPressed(engine::Ref*) {
  engine::RefPtr<TKResourceNeedPopUpLayer> self = engine::RefPtr<TKResourceNeedPopUpLayer>::retain(this);
  TKGameState::sharedGameState()->getPopUpManager()->removeCurrentPopUp();
  SoundManager::sharedSoundManager()->playCancelEffect();
}

// Looks at every record before anything is stored or paid, and changes nothing itself. A count
// below 1 or a negative price refuses the whole purchase; currencies need no stock check.
bool TKResourceNeedPopUpLayer::recordsCanBeBought() const {
  TKCentralStorageWrapper* storage = TKCentralStorageWrapper::sharedStorageWrapper();
  for (int i = 0; i < records->count(); ++i) {
    auto* info = dynamic_cast<TKResourceNeededInfo*>(records->getValueAtIndex(i));
    if (!info) continue;
    const int count = info->getRequireItemCount();
    if (count < 1 || info->getCurrency() < 0) return false;
    const std::string& key = info->getRequireItemKey();
    if (isCurrencyKey(key)) continue;
    const int held = storage->getCountForKey(key);
    // Keeps the stock within the 16-bit limit of 32767. The limit is compared by subtraction so
    // that the sum cannot overflow: with 32760 held, 7 more are accepted and 8 are refused.
    if (held > 0 && count > std::numeric_limits<int16_t>::max() - held) return false;
  }
  return true;
}

// Runs in fixed steps: check the funds, check the records, store and pay, log, then remove the
// popup. When the funds check fails, or both totals are zero, it returns with the popup still open
// and nothing reported.
void TKResourceNeedPopUpLayer::purchaseButtonPressed(engine::Ref*) {
  engine::RefPtr<TKResourceNeedPopUpLayer> self = engine::RefPtr<TKResourceNeedPopUpLayer>::retain(this);
  const int gems = totalBucksPrice;
  const int coins = totalCoinsPrice;
  auto* checker = new TKResourceChecker(callingLayer.get());
  // Both start as true so that a currency with no total does not block the purchase. Each total is
  // checked on its own, and both must pass.
  bool gemsOk = true;
  bool coinsOk = true;
  if (gems > 0) gemsOk = checker->canPurchaseItemWithPrice(gems, kGPremiumItemTypeGems, true, false);
  if (coins > 0) coinsOk = checker->canPurchaseItemWithPrice(coins, kGPremiumItemTypeCoins, true, false);
  checker->release();
  if ((gems <= 0 && coins <= 0) || !gemsOk || !coinsOk) return;
  TKPopUpManager* manager = TKGameState::sharedGameState()->getPopUpManager();
  if (!recordsCanBeBought()) {
    // Nothing is stored or paid; the removal reports the cancel.
    manager->removeCurrentPopUp();
    return;
  }
  // Cleared before the purchase, because from here the result is reported directly:
  // updateUserInventory reports success and the next line a failure. Left set, the removal below
  // would send a second report of (false, 0).
  reportOnRemoval = false;
  if (!updateUserInventory()) report(false, 0);
  makeLog("SHORTCUTUSE", "gems_paid");
  SoundManager::sharedSoundManager()->playSpeedUpEffect();
  manager->removeCurrentPopUp();
}

// Works record by record, storing the goods and then paying for them. The calling layer is told of
// success only after the last record, with the gem total from initView, which is 0 for a purchase
// in coins alone.
bool TKResourceNeedPopUpLayer::updateUserInventory() {
  TKCentralStorageWrapper* storage = TKCentralStorageWrapper::sharedStorageWrapper();
  for (int i = 0; i < records->count(); ++i) {
    auto* info = dynamic_cast<TKResourceNeededInfo*>(records->getValueAtIndex(i));
    if (!info) continue;
    const std::string key = info->getRequireItemKey();
    const bool currency = isCurrencyKey(key);
    // Storing comes before paying, so a record whose goods are not accepted is not charged.
    if (!currency && !storage->addItem(key, info->getRequireItemCount())) return false;
    // Goods cost count times price, so 4 pieces at 3 come to 12; for a currency record the amount
    // is the count itself.
    const int amount = currency ? info->getRequireItemCount() : info->getRequireItemCount() * info->getCurrency();
    auto* checker = new TKResourceChecker(callingLayer.get());
    // The buy type is cast straight to the premium item type, so the numbers used in the records
    // must stay in step with that enum.
    checker->performPurchaseActionWithPrice(amount, static_cast<kGPremiumItemType>(info->getBuyType()),
                                            "RESOURCESHORTCUT-" + key + "-BUY", true);
    checker->release();
    // A gift may be waiting for the vouchers just bought, so the gift manager hears of them once
    // the payment has been made.
    if (key == TKItemKey::kVouchers) {
      if (TKGiftManager* gifts = TKGameState::sharedGameState()->getGiftManager()) gifts->handlePurchaseForPendingGift();
    }
  }
  report(true, totalBucksPrice);
  return true;
}

// Logs both the offer and its use; the suffix and value key tell the two apart. It needs a calling
// layer and at least one record, and the layer's type decides the names that are logged.
void TKResourceNeedPopUpLayer::makeLog(const std::string& eventSuffix, const std::string& valueKey) {
  if (!callingLayer || records->count() == 0) return;
  const int type = callingLayer->getObjectType();
  if (type == kGiftShopType || type == kMoleMinePopUpType) return;
  const std::string typeName = TKUtil::getTKUIObjectType(type);
  std::string itemName;
  if (type == kTrainOrderType) {
    itemName = "trainorder";
  } else if (type != kOrderType && type != kShopPurchaseType) {
    TKObject* model = callingLayer->getobjectModel();
    VGObject* row = model ? model->getVGObject() : nullptr;
    if (row) itemName = row->getKey();
  }
  auto* first = dynamic_cast<TKResourceNeededInfo*>(records->getValueAtIndex(0));
  TKAnalyticsManager* analytics = TKAnalyticsManager::sharedTKAnalyticsManager();
  // The first record alone decides this: when it is coins, a single coin event is logged and the
  // item list is skipped. The suffix is joined to the type name here, so "CROP" and
  // "SHORTCUTOFFER" give "CROPSHORTCUTOFFER".
  if (first && first->getRequireItemKey() == TKItemKey::kCoins) {
    analytics->logCoinsShortCutOfferOrUseForEventId(typeName + eventSuffix, first->getRequireItemCount(),
                                                    first->getCurrency(), valueKey);
    return;
  }
  const bool crop = typeName == "CROP";
  auto* items = new KWArray();
  for (int i = 0; i < records->count(); ++i) {
    auto* info = dynamic_cast<TKResourceNeededInfo*>(records->getValueAtIndex(i));
    if (!info) continue;
    auto* item = new KWMap();
    auto* key = new KWString(info->getRequireItemKey());
    auto* count = new KWInt(info->getRequireItemCount());
    item->setKeyValue(crop ? "crop_id" : "product_id", key);
    item->setKeyValue(crop ? "crop_num" : "product_num", count);
    // The references from new are given up only after the map holds the key and count; the map and
    // the list below follow the same pattern.
    key->release();
    count->release();
    items->addValue(item);
    item->release();
  }
  analytics->logShortCutOfferOrUseForEventId(typeName, itemName, eventSuffix, valueKey, totalBucksPrice, items);
  items->release();
}

// Holds itself because the callback or the detachment may release the last reference.
void TKResourceNeedPopUpLayer::removePopUp() {
  engine::RefPtr<TKResourceNeedPopUpLayer> self = engine::RefPtr<TKResourceNeedPopUpLayer>::retain(this);
  if (reportOnRemoval) {
    // Cleared before the report, so that a callback which removes the popup again does not cause a
    // second one.
    reportOnRemoval = false;
    report(false, 0);
  }
  removeFromParentAndCleanup(true);
}

bool TKResourceNeedPopUpLayer::touchOnTable(engine::Touch* touch) const {
  return touchInTable(touch, tableNode.get(), backgroundSprite_.get());
}

void TKResourceNeedPopUpLayer::iconPressed() { getPressedCell()->cellIconScaleDown(true); }

// Does nothing when no cell is held as pressed any more.
void TKResourceNeedPopUpLayer::iconLifted() {
  if (TKResourceNeededCell* cell = getPressedCell()) cell->cellIconScaleDown(false);
}

engine::SEL_MenuHandler TKResourceNeedPopUpLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                 const char* selectorName) {
  // Only selectors aimed at the popup itself are resolved. The names, including the colon, must
  // match those in the layout document.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"crossButtonPressed:", ENGINE_MENU_SEL(TKResourceNeedPopUpLayer::crossButtonPressed)},
      {"purchaseButtonPressed:", ENGINE_MENU_SEL(TKResourceNeedPopUpLayer::purchaseButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
