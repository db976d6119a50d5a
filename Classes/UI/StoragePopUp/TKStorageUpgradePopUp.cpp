// TKStorageUpgradePopUp: the material slots, buying the missing units, the capacity panel,
// confirming, closing and the material press feedback.
#include "TKStorageUpgradePopUp.h"

#include "Classes/Common/TKAssetNames.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "TKStorageBar.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Sound/SoundManager.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/Storage/TKStorageController.h"
#include "Classes/Storage/TKStorageType.h"
#include "TKStoragePopUpInfo.h"
#include "Classes/Farm/TKUIExpansion.h"
#include "Classes/Farm/TKUIObject.h"
#include "TKUpgradeStorageConfirm.h"
#include "Classes/Common/TKUtil.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Touch.h"

namespace {

constexpr const char* kLayoutFile = "TKStorageUpgradePopUp.ccbi";
const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kBrown(102, 53, 0);

std::string number(const char* format, int value) { return KWLocaleManager::formatText(format, {std::to_string(value)}); }

bool visitingNeighbour() { return TKGameState::sharedGameState()->getGameMode() == kGameModeVisitingNeighbour; }

// The map's keys in ascending byte order (new, may be none).
KWRef<KWArray> keysOf(KWMap* map) { return KWRef<KWArray>::adopt(map ? map->getAllKeysN() : nullptr); }

// An empty string stands for no key at this place, and callers skip the slot when they get it.
std::string keyAt(KWArray* keys, int index) {
  if (!keys || index < 0 || index >= keys->count()) return "";
  return keys->getStringValueAtIndex(index, "");
}

// The result is used as a divisor in priceInGems, so a rate of 0 or less is replaced by 1.
int gemsToCoins() {
  const int32_t rate = TKGameConstants::sharedGameConstants()->getGemsToCoinsConversion();
  return rate > 0 ? rate : 1;
}

}  // namespace

TKStorageUpgradePopUp* TKStorageUpgradePopUp::getInstance() {
  TKStorageUpgradePopUp* popUp =
      readModal(kLayoutFile, &TKStorageUpgradePopUp::buttonsMenu, &TKStorageUpgradePopUp::backgroundSprite_);
  if (!popUp) return nullptr;
  if (popUp->storageLabel) {
    popUp->storageLabel->setString(TKUtil::localisedText("STORAGE_LABEL"));
    TKUtil::adjustLabelFontSize(popUp->storageLabel.get(), 17, 23);
  }
  if (popUp->titleLabel_) popUp->titleLabel_->setFontName(TKAsset::kGameFont);
  return popUp;
}

TKStorageUpgradePopUp::TKStorageUpgradePopUp() : TKConfirmPopUp(kTouchPriority) {}

TKStorageUpgradePopUp::~TKStorageUpgradePopUp() = default;

bool TKStorageUpgradePopUp::init() {
  if (!TKBasePopUp::init()) return false;
  // Lets the popup receive touches, which ccTouchBegan and ccTouchEnded need to show a material's
  // information box.
  setTouchEnabled(true);
  return true;
}

bool TKStorageUpgradePopUp::isLand() const { return object && object->getObjectType() == kObjectTypeExpansion; }

void TKStorageUpgradePopUp::updateUiForStorageType(TKUIObject* newObject, KWMap* map) {
  // Retained because buying and confirming use the object long after the caller's own reference
  // may have ended.
  object = engine::RefPtr<TKUIObject>::retain(newObject);
  const int type = object ? object->getObjectType() : 0;
  if (type == kObjectTypeBarn) {
    TKNodeText::setLocalisedText(titleLabel_.get(), "BARN_UPGRADE_UI_TITLE");
  } else if (type == kObjectTypeSilo) {
    TKNodeText::setLocalisedText(titleLabel_.get(), "SILO_UPGRADE_UI_TITLE");
  } else {
    TKNodeText::setLocalisedText(titleLabel_.get(), "EXPAND_LAND_TITLE");
  }
  // Land has no capacity, so the capacity widgets are hidden and no storage record is filled for
  // it.
  if (type == kObjectTypeExpansion) {
    TKNodeText::setShown(storageVal.get(), false);
    TKNodeText::setShown(upgradeVal.get(), false);
    TKNodeText::setShown(statusBar.get(), false);
    TKNodeText::setShown(arrowIcon.get(), false);
  } else {
    KWRef<TKStoragePopUpInfo> record = KWMakeRef<TKStoragePopUpInfo>();
    TKStorageController::sharedTKStorageController()->populateStorageInfo(record.get(), object.get(), true);
    const int used = record->getUsedCap();
    const int capacity = record->getStorageCap();
    updateProgressBar(used, capacity);
    updateProgressBarText(used, capacity);
    TKNodeText::setText(storageVal.get(), KWLocaleManager::formatText("%s: %d", {TKUtil::localisedText("STORAGE_LABEL"),
                                                                                 std::to_string(capacity)}));
    TKNodeText::setText(upgradeVal.get(), number("%d", record->getUpgradedCap()));
  }
  // Has to be set before updateItems, which reads the required counts from this map. The map is
  // retained because the popup that supplied it may already be gone.
  requirements = KWRef<KWMap>::retain(map);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  updateItems();
}

int TKStorageUpgradePopUp::priceInGems(const std::string& key, int missing) {
  auto* product = dynamic_cast<VGProduct*>(VGObject::getObjectForKey(key));
  if (!product || missing < 1) return 0;
  const int currency = TKUtil::getBuyCurrencyType(product);
  int64_t price = static_cast<int64_t>(TKUtil::getBuyPrice(product)) * missing;
  // Coins are charged as their gem worth, rounded up.
  if (currency == kGPremiumItemTypeCoins) price = (price + gemsToCoins() - 1) / gemsToCoins();
  if (price > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return price < 0 ? 0 : static_cast<int>(price);
}

void TKStorageUpgradePopUp::updateItems() {
  KWRef<KWArray> keys = keysOf(requirements.get());
  if (!keys || keys->count() == 0) return;
  TKCentralStorageWrapper* storage = TKCentralStorageWrapper::sharedStorageWrapper();
  bool complete = true;
  for (int i = 0; i < keys->count(); ++i) {
    const std::string key = keyAt(keys.get(), i);
    if (key.empty() || key == TKUIExpansion::kExpansionKey) continue;
    const int required = requirements->getIntValueForKey(key, 0);
    if (required <= 0) continue;
    const int held = storage->getCountForKey(key);
    const int missing = required - held;
    if (missing > 0) complete = false;
    updateItemsForIndex(i, missing, priceInGems(key, missing), required, held, TKUtil::getThumnailImagePath(key));
  }
  if (confirmButton) confirmButton->setEnabled(complete);
}

// The position indexes the arrays directly and must be 0 to 2; updateItemsForIndex checks it first
// and buyMissingAt is given fixed slots.
void TKStorageUpgradePopUp::hideBuying(int position) {
  TKNodeText::setShown(button[position].get(), false);
  TKNodeText::setShown(itemBar[position].get(), false);
}

void TKStorageUpgradePopUp::updateItemsForIndex(int position, int missing, int price, int required, int held,
                                                const std::string& image) {
  // The layout has three slots. A material beyond them is not drawn, though updateItems still
  // counts it when deciding whether the upgrade is complete.
  if (position < 0 || position > 2) return;
  // Holding more than is required gives a negative number, which also counts as enough: 5 required
  // and 8 held make -3.
  if (missing < 1) {
    hideBuying(position);
    TKNodeText::setShown(ticke[position].get(), true);
    if (requiredItemsAvailableCountLabel[position]) requiredItemsAvailableCountLabel[position]->setFontFillColor(kBrown);
  } else {
    if (pricelbl[position]) {
      pricelbl[position]->setString(number("%d", price));
      pricelbl[position]->setVisible(true);
    }
    TKNodeText::setShown(ticke[position].get(), false);
    if (requiredItemsAvailableCountLabel[position]) requiredItemsAvailableCountLabel[position]->setFontFillColor(kRed);
  }
  if (engine::Sprite* thumbnail = requiredItemImage[position].get()) {
    TKUtil::setSpriteTexture(thumbnail, image);
  }
  TKNodeText::setText(requiredItemsCountLabel[position].get(), number("/%d", required));
  TKNodeText::setText(requiredItemsAvailableCountLabel[position].get(), number("%d", held));
}

void TKStorageUpgradePopUp::updateProgressBar(int used, int capacity) {
  TKStorageBar::fill(statusBarStart.get(), statusBarMid.get(), statusBarEnd.get(), used, capacity);
}

void TKStorageUpgradePopUp::updateProgressBarText(int used, int capacity) {
  TKNodeText::setText(statusLeftLabel.get(), number("%d", used));
  TKNodeText::setText(statusLabel.get(), number("/%d", capacity));
  if (statusLeftLabel) {
    // Red once two or fewer units are free: 97 of 100 still takes the capacity label's colour, 98
    // of 100 does not. Without that label there is no colour to copy and red is used.
    statusLeftLabel->setFontFillColor(used + 2 < capacity && statusLabel ? statusLabel->getFontFillColor() : kRed);
  }
}

// Each button has its own handler, which passes on the zero-based slot, so button 1 buys the
// material in slot 0.
void TKStorageUpgradePopUp::increasePriceButton1pressed(engine::Ref*) { buyMissingAt(0); }
void TKStorageUpgradePopUp::increasePriceButton2pressed(engine::Ref*) { buyMissingAt(1); }
void TKStorageUpgradePopUp::increasePriceButton3pressed(engine::Ref*) { buyMissingAt(2); }

void TKStorageUpgradePopUp::buyMissingAt(int position) {
  engine::RefPtr<TKStorageUpgradePopUp> self = engine::RefPtr<TKStorageUpgradePopUp>::retain(this);
  KWRef<KWArray> keys = keysOf(requirements.get());
  if (!keys || keys->count() <= position) return;
  const std::string key = keyAt(keys.get(), position);
  if (key.empty() || key == TKUIExpansion::kExpansionKey) return;
  const int required = requirements->getIntValueForKey(key, 0);
  if (required <= 0) return;
  TKCentralStorageWrapper* storage = TKCentralStorageWrapper::sharedStorageWrapper();
  const int missing = required - storage->getCountForKey(key);
  if (missing < 1) {
    hideBuying(position);
    return;
  }
  const int price = priceInGems(key, missing);
  auto* checker = new TKResourceChecker(nullptr);
  // A material without a price is not given away.
  if (price > 0 && checker->canPurchaseItemWithPrice(price, kGPremiumItemTypeGems, true, false)) {
    TKGameState* state = TKGameState::sharedGameState();
    state->stopPosting();
    if (storage->addItem(key, missing)) {
      checker->performPurchaseActionWithPrice(price, kGPremiumItemTypeGems, "STORAGEUPGRADE-" + key + "-BUY", false);
      TKAnalyticsManager* analytics = TKAnalyticsManager::sharedTKAnalyticsManager();
      const int type = object ? object->getObjectType() : 0;
      if (type == kObjectTypeBarn) {
        analytics->logPurchasedStorageUpgradeItem("BARNUPGRADEITEMBUY", key, price);
      } else if (type == kObjectTypeSilo) {
        analytics->logPurchasedStorageUpgradeItem("SILOUPGRADEITEMBUY", key, price);
      } else {
        VGObject* land =
            VGObject::getObjectForKey(requirements->getStringValueForKey(TKUIExpansion::kExpansionKey, ""));
        analytics->logPurchasedExpansionItem("EXPANSIONITEMBUY", land ? land->getName() : "", key, price);
      }
      if (visitingNeighbour()) state->getNeighborManager()->setUserStateChangedAtNeighbour(true);
    }
    state->resumePosting();
    updateItems();
  }
  checker->release();
  SoundManager::sharedSoundManager()->playSpeedUpEffect();
}

void TKStorageUpgradePopUp::confirmButtonPressed(engine::Ref*) {
  // Removing the popup may release it while object is still needed and the code below still runs,
  // so it is held here.
  engine::RefPtr<TKStorageUpgradePopUp> self = engine::RefPtr<TKStorageUpgradePopUp>::retain(this);
  TKPopUpManager* manager = popUpManager();
  // Set only by a storage upgrade that went through. Land and refused upgrades leave it false and
  // get the tap sound at the end.
  bool upgraded = false;
  if (isLand()) {
    // Land that could not be unlocked keeps the popup up.
    auto* land = dynamic_cast<TKUIExpansion*>(object.get());
    if (land && land->removeExpansion()) {
      if (manager) manager->removeCurrentPopUp();
    } else {
      // The land stays locked, so the stock is counted again and the slots and confirm button show
      // what is still missing.
      updateItems();
    }
  } else if (object) {
    const int storageType = object->getObjectType() == kObjectTypeSilo ? kGStorageTypeSilo : kGStorageTypeBarn;
    upgraded = TKMainController::sharedMainController()->upgradeStorage(object.get());
    // A refused upgrade leaves the popup up and claims nothing.
    if (upgraded) {
      TKAnalyticsManager::sharedTKAnalyticsManager()->logStorageUpgrade(
          storageType == kGStorageTypeBarn ? "BARNUPGRADEDONE" : "SILOUPGRADEDONE");
      // This popup is removed before the confirmation is added, since the call takes off the
      // current one.
      if (manager) manager->removeCurrentPopUp();
      if (TKUpgradeStorageConfirm* done = TKUpgradeStorageConfirm::getInstance(storageType)) {
        done->setTag(kPopUpTagUpgradeDone);
        if (manager) manager->addAndShowPopUp(done);
      }
    } else {
      updateItems();
    }
  }
  if (!upgraded) SoundManager::sharedSoundManager()->playButtonTapMusic();
  // While visiting, the state is posted after the attempt whatever its outcome, and after the
  // changes above have been made.
  if (visitingNeighbour()) TKGameState::sharedGameState()->getGameStateHandler()->postGameStateOnNeighbor();
}

void TKStorageUpgradePopUp::closeButtonPressed(engine::Ref*) {
  engine::RefPtr<TKStorageUpgradePopUp> self = engine::RefPtr<TKStorageUpgradePopUp>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  if (TKPopUpManager* manager = popUpManager()) manager->removeCurrentPopUp();
  // At home, closing ends here; the posting below concerns a visit only.
  if (!visitingNeighbour()) return;
  TKGameState* state = TKGameState::sharedGameState();
  TKNeighborVisitManager* visits = state->getNeighborManager();
  if (!visits->shouldPostGameOnCrossStoragePopup()) return;
  state->getGameStateHandler()->postGameStateOnNeighbor();
  // Cleared after the posting, so the mark stands until the change has been handed over.
  visits->setUserStateChangedAtNeighbour(false);
}


// Finds which of three equal columns was touched, then enlarges its icon and opens the information
// box. Every path returns true: the touch is claimed even outside the materials, and ccTouchEnded
// follows for it.
bool TKStorageUpgradePopUp::ccTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!tableNode || !backgroundSprite_) return true;
  const float scale = backgroundSprite_->getScale();
  const engine::Rect background = backgroundSprite_->getBoundingBox();
  const engine::Rect node = tableNode->getBoundingBox();
  const engine::Point position = tableNode->getPosition();
  // The node's position and size are in the background's own unscaled units. Scaling them and
  // adding the background's origin brings them into the space the touch location is compared in.
  const engine::Rect strip(position.x * scale + background.origin.x, position.y * scale + background.origin.y,
                           node.size.width * scale, node.size.height * scale);
  // A strip without width is turned away here, as its width is part of the divisor below.
  if (!strip.containsPoint(touch->getLocation()) || strip.size.width <= 0) return true;
  // convertToNodeSpace gives unscaled units, so the point is scaled to match the strip. With a
  // scale of 1.5 and a node 200 wide, the strip is 300 and a column 100; a local x of 150 becomes
  // 225, which is column 2.
  const engine::Point local = tableNode->convertToNodeSpace(touch->getLocation()) * scale;
  const int column = static_cast<int>(local.x / (strip.size.width / 3));
  // A touch exactly on the right edge divides to 3 and belongs to no slot.
  if (column < 0 || column > 2) return true;
  KWRef<KWArray> keys = keysOf(requirements.get());
  if (!keys || keys->count() < column + 1) return true;
  const std::string key = keyAt(keys.get(), column);
  if (key.empty()) return true;
  // Remembered so that ccTouchEnded can find the enlarged icon again.
  pressedKey = key;
  if (requiredItemImage[column]) requiredItemImage[column]->setScale(kPressedScale);
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) {
    hud->showInformationBox(key, static_cast<kInformationView>(3));
  }
  return true;
}

// Looks for the slot by the remembered key, not by where the finger is lifted, so an icon shrinks
// back even when the finger has slid off it. The information box is hidden in any case.
void TKStorageUpgradePopUp::ccTouchEnded(engine::Touch*, engine::Event*) {
  KWRef<KWArray> keys = keysOf(requirements.get());
  for (int i = 0; keys && i < keys->count(); ++i) {
    const std::string key = keyAt(keys.get(), i);
    if (key.empty()) break;
    if (key != pressedKey) continue;
    // The key list may be longer than the three image slots, so the index is checked before the
    // array is read.
    if (i <= 2 && requiredItemImage[i]) requiredItemImage[i]->setScale(kRestingScale);
    pressedKey.clear();
    break;
  }
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->hideInformationBox(false);
}

engine::SEL_MenuHandler TKStorageUpgradePopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                              const char* selectorName) {
  // Null for another target means that this popup offers it no handler.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"backButtonPressed:", ENGINE_MENU_SEL(TKStorageUpgradePopUp::backButtonPressed)},
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKStorageUpgradePopUp::closeButtonPressed)},
      {"confirmButtonPressed:", ENGINE_MENU_SEL(TKStorageUpgradePopUp::confirmButtonPressed)},
      {"increasePriceButton1pressed:", ENGINE_MENU_SEL(TKStorageUpgradePopUp::increasePriceButton1pressed)},
      {"increasePriceButton2pressed:", ENGINE_MENU_SEL(TKStorageUpgradePopUp::increasePriceButton2pressed)},
      {"increasePriceButton3pressed:", ENGINE_MENU_SEL(TKStorageUpgradePopUp::increasePriceButton3pressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}

bool TKStorageUpgradePopUp::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this) return false;
  // Layout names count from 1 and the arrays from 0, so requiredItemImage1_ goes to element 0. The
  // button and itemBar names carry no trailing underscore, unlike the others, and must match the
  // document exactly.
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    if (KW_BIND_LAYOUT_MEMBER(name, ("requiredItemImage" + n + "_").c_str(), node, requiredItemImage[i]) ||
        KW_BIND_LAYOUT_MEMBER(name, ("requiredItemsCountLabel" + n + "_").c_str(), node, requiredItemsCountLabel[i]) ||
        KW_BIND_LAYOUT_MEMBER(name, ("requiredItemsAvailableCountLabel" + n + "_").c_str(), node,
                              requiredItemsAvailableCountLabel[i]) ||
        KW_BIND_LAYOUT_MEMBER(name, ("ticke" + n + "_").c_str(), node, ticke[i]) ||
        KW_BIND_LAYOUT_MEMBER(name, ("button" + n).c_str(), node, button[i]) ||
        KW_BIND_LAYOUT_MEMBER(name, ("item" + n + "Bar").c_str(), node, itemBar[i]) ||
        KW_BIND_LAYOUT_MEMBER(name, ("pricelbl" + n + "_").c_str(), node, pricelbl[i])) {
      return true;
    }
  }
  // Names outside the numbered sets, such as confirmButton, are left to the base class's own
  // member binding.
  return KWLayoutMembers::onAssignCCBMemberVariable(target, name, node);
}
