// TKShopCell: filling a row and the touch test of its picture.
#include "TKShopCell.h"

#include "Classes/Main/TKPremiumItemType.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Storage/TKInventoryManager.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Levels/TKLevelManager.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/FarmObjects/TKVGProduct.h"
#include "Classes/Catalogue/Configuration/TKVGInAppItem.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/VGLoadUtil.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace {

constexpr const char* kLayoutFile = "TKShopCell.ccbi";
const engine::Color3B kWhite(255, 255, 255);

// Runs the count through the locale manager's formatting, as the "used/allowed" text does;
// fillPrice() sets its price with plain std::to_string instead.
std::string number(int value) { return KWLocaleManager::formatText("%d", {std::to_string(value)}); }

// The sprite shows the whole picture of the file; a missing file leaves it as it was.
int playerLevel() {
  // Without a user the level counts as 1, so rows can still be filled and only items visible from
  // level 1 or lower are unlocked.
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return user ? user->getLevel() : 1;
}

// No inventory manager counts as owning nothing, which sends showUnlocked() on to the
// placed/allowed check.
int inventoryCount(const std::string& key) {
  TKInventoryManager* inventory = TKGameState::sharedGameState()->getInventoryManager();
  return inventory ? inventory->getInventoryCountForItem(key) : 0;
}

// Decorations, trees and special decorations are not limited by the level's counts.
bool isLimitedType(int type) {
  return type != kObjectTypeDecoration && type != kObjectTypeTree && type != TKShopCell::kSpecialDecorationType;
}

}  // namespace

TKShopCell* TKShopCell::getInstance() { return KWReadLayoutView<TKShopCell>(kLayoutFile); }

// Names no document, unlike getInstance(), so laid-out members may be unset on such a node; the
// null checks throughout the class allow for that.
TKShopCell* TKShopCell::create() { return engine::createAutoreleased<TKShopCell>(); }

TKShopCell::~TKShopCell() {}

// Slot and pack number stay paired: pack "1" fills keys[0] and pack "3" fills keys[2]. If pack "2"
// is missing, keys[1] stays empty and the later key does not move up.
std::array<std::string, 3> TKShopCell::getCharityRewardKeys() {
  std::array<std::string, 3> keys;
  KWMap* packs = VGGameConfig::sharedInstance()->getCharityItems();
  for (int entry = 1; entry <= 3; ++entry) {
    // The cast also gives null for an entry of another type, so that is handled like a missing
    // pack.
    auto* pack = packs ? dynamic_cast<TKVGInAppItem*>(packs->getValueForKey(std::to_string(entry))) : nullptr;
    KWArray* rewards = pack ? pack->getRewardedItems() : nullptr;
    if (!pack || !rewards || rewards->count() == 0) {
      KWLog::log("\n LOG: TKShopCell:: charity pack %d is missing or grants nothing", entry);
      continue;
    }
    keys[entry - 1] = rewards->getStringValueAtIndex(0, "");
  }
  return keys;
}

// The plain contents go in first and manageLevelUpSettings() runs last, because for a locked item
// it replaces the description just set with the unlock text. In the other order the description
// would overwrite that text.
void TKShopCell::updateCell(TKVGProduct* item, bool showNewMarksFlag) {
  if (!item) {
    shopItem = nullptr;
    return;
  }
  specialDecoration = item->getType() == kSpecialDecorationType;
  TKNodeText::setText(itemNameLabel.get(), item->getName());
  if (itemNameLabel) TKUtil::adjustLabelFontSize(itemNameLabel.get(), 8, 30);
  TKNodeText::setText(itemDescLabel.get(), item->getDescription());
  fillPrice(item);
  showPicture(item);
  shopItem = item;
  manageLevelUpSettings(item, showNewMarksFlag);
}

void TKShopCell::fillPrice(TKVGProduct* item) {
  const int currency = TKUtil::getBuyCurrencyType(item);
  // An item without a price in its currency shows 0 rather than an old row's price.
  TKNodeText::setText(itemPriceLabel.get(), std::to_string(TKUtil::getBuyPrice(item)));
  TKNodeText::setShown(itemPriceImage.get(), true);
  const std::string key = item->getKey();
  for (const std::string& charityKey : getCharityRewardKeys()) {
    if (charityKey.empty() || charityKey != key) continue;
    TKNodeText::setShown(itemPriceImage.get(), false);
    TKNodeText::setText(itemPriceLabel.get(), "Charity");
    if (itemPriceLabel) TKUtil::adjustLabelFontSize(itemPriceLabel.get(), 20, 30);
    return;
  }
  TKUtil::setSpriteTexture(itemPriceImage.get(),
                           currency == kGPremiumItemTypeGems ? "gem_icon_small.png" : "coin_icon_small.png");
}

void TKShopCell::showPicture(TKVGProduct* item) {
  TKUtil::setSpriteTexture(itemImage.get(), VGLoadUtil::getResourcePath(item, item->getResourceCheckPath(1)));
}

// Rows are refilled for different items, so everything a previous item may have changed is reset
// first: lock, arrow, price bar, counts, opacity and tints. Then the level decides between the
// unlocked and the locked look, and the new marks come last.
void TKShopCell::manageLevelUpSettings(TKVGProduct* item, bool showNewMarksFlag) {
  if (!item) return;
  TKNodeText::setLocalisedText(newLabel.get(), "NEW_TEXT");
  purchasable = true;
  TKNodeText::setShown(lockIcon.get(), false);
  TKNodeText::setShown(dropArrow.get(), true);
  TKNodeText::setShown(itemPriceBgBar.get(), true);
  TKNodeText::setShown(itemCountLabel.get(), false);
  TKNodeText::setShown(inventoryTextLabel.get(), false);
  TKNodeText::setShown(inventoryCountLabel.get(), false);
  if (itemImage) {
    itemImage->setOpacity(255);
    itemImage->setColor(kWhite);
  }
  if (itemImgBackground) itemImgBackground->setColor(kWhite);

  const int level = playerLevel();
  // The bound is inclusive: an item visible from level 5 is open to a level 5 player, while at
  // level 4 it is dimmed and its description becomes the unlock text followed by 5.
  if (item->getVisibleFromLevel() <= level) {
    showUnlocked(item, level);
  } else {
    purchasable = false;
    TKNodeText::setShown(dropArrow.get(), false);
    TKNodeText::setShown(lockIcon.get(), true);
    if (itemImage) itemImage->setOpacity(kLockedOpacity);
    TKNodeText::setText(itemDescLabel.get(),
                        KWLocaleManager::formatText("%s %d", {TKUtil::localisedText("UNLOCK_AT_LEVEL"),
                                                              std::to_string(item->getVisibleFromLevel())}));
  }
  TKNodeText::setShown(newImg.get(), false);
  TKNodeText::setShown(glowImg.get(), false);
  TKNodeText::setShown(bubbleIcon.get(), false);
  // Must follow the level branch, since showUnlocked() can still clear purchasable when the limit
  // is reached. Locked or used-up items get no marks, and their granted count stays stored.
  if (purchasable && showNewMarksFlag) showNewMarks(item, level);
}

void TKShopCell::showUnlocked(TKVGProduct* item, int level) {
  const std::string key = item->getKey();
  TKLevelManager* levels = TKLevelManager::sharedTKLevelManager();
  const int allowed = levels->getStoreItemCountForItemAndLevel(key, level, TKLevelManager::kStoreItems);
  if (itemImage) itemImage->setColor(kWhite);
  const int owned = inventoryCount(key);
  if (owned >= 1) {
    TKNodeText::setShown(itemPriceBgBar.get(), false);
    TKNodeText::setLocalisedText(inventoryTextLabel.get(), "SLIDE_SHOP_INVENTORY_LABEL");
    TKNodeText::setShown(inventoryTextLabel.get(), true);
    TKNodeText::setText(inventoryCountLabel.get(), number(owned));
    TKNodeText::setShown(inventoryCountLabel.get(), true);
    return;
  }
  if (!isLimitedType(item->getType())) return;
  const int used = levels->getStoreItemUsedCountForItemAndLevel(key, item->getType());
  TKNodeText::setText(itemCountLabel.get(),
                      KWLocaleManager::formatText("%d/%d", {std::to_string(used), std::to_string(allowed)}));
  TKNodeText::setShown(itemCountLabel.get(), true);
  if (used < allowed) return;
  purchasable = false;
  TKNodeText::setShown(dropArrow.get(), false);
  if (itemImgBackground) itemImgBackground->setColor(engine::Color3B(kLimitGrey, kLimitGrey, kLimitGrey));
}

// The new mark and the bubble are decided separately, so a row can show either, both or neither.
void TKShopCell::showNewMarks(TKVGProduct* item, int level) {
  const std::string key = item->getKey();
  TKLevelController* controller = TKLevelController::sharedTKLevelController();
  if (TKLevelManager::sharedTKLevelManager()->isItemNewForLevel(key, level, controller->getFromUserLevel())) {
    TKNodeText::setShown(newImg.get(), true);
    TKNodeText::setLocalisedText(newLabel.get(), "NEW_TEXT");
    TKNodeText::setShown(glowImg.get(), true);
  }
  KWMap* counts = controller->getNewItemCounts();
  // A key without an entry reads as 0 and shows no bubble. A count of 3 shows 3 and is then
  // removed, so the next fill reads 0.
  const int granted = counts->getIntValueForKey(key, 0);
  if (granted <= 0) return;
  TKNodeText::setShown(bubbleIcon.get(), true);
  TKNodeText::setText(bubbleLabel.get(), number(granted));
  counts->deleteValueForKey(key);  // the bubble shows once
}

void TKShopCell::imageIconScaleUp(bool on) {
  // Switching on an item that is not purchasable also sets the scale to 1.0, so a grown picture
  // cannot remain.
  if (itemImage) itemImage->setScale(on && purchasable ? kGrownScale : 1.0f);
}

// Adds the frame's position to the background's to get the rectangle's origin. With the background
// at (100, 50), the frame at (20, 10) and a size of 80 by 60, it spans x 120 to 200 and y 60 to
// 120. Purchasability is not considered, so locked rows report hits too.
bool TKShopCell::imageIconTouched(const engine::Point& point) const {
  if (!backgroundImg || !itemImgBackground) return false;
  const engine::Point base = backgroundImg->getPosition();
  const engine::Point frame = itemImgBackground->getPosition();
  const engine::Size size = itemImgBackground->getBoundingBox().size;
  return engine::Rect(base.x + frame.x, base.y + frame.y, size.width, size.height).containsPoint(point);
}
