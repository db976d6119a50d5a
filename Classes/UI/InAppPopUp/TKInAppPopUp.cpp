// TKInAppPopUp: the pack list, the table, the pack taps, the earn button and the purchase results.
#include "TKInAppPopUp.h"

#include <string>

#include "Classes/Common/TKAssetNames.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "services/tessera/TesseraX.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/Common/TKCustomTableView.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "TKInAppCell.h"
#include "Classes/InAppPurchase/TKInAppOfferModel.h"
#include "Classes/InAppPurchase/TKInAppOffersManager.h"
#include "Classes/InAppPurchase/TKInAppOverlay.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/Configuration/TKVGInAppItem.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGStore.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Touch.h"
#include "platform/os/os.h"

namespace {

// Turns the in-app store's category for one currency into a sorted pack list, and that list into
// table rows, once getInstance has read the layout. A tap runs from the touched cell through
// iconLifted to the purchase overlay, which answers through the inApp methods; in between, the
// popup is locked against closing. Work that has to wait, such as the end of an offer, the touch
// count or the balance after a purchase, goes through one-shot selectors. The earn button follows
// whichever partner is integrated, with Tessera asked first.
constexpr const char* kLayoutFile = "TKInAppPopUp.ccbi";
constexpr const char* kLastAdPlayedKey = "last_ad_played_time";

// Laid-out members may be unbound, so a missing node is skipped here and callers can pass the
// pointer unchecked.
void show(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

void enable(engine::MenuItem* item, bool enabled) {
  if (item) item->setEnabled(enabled);
}

// Decides whether the early success call counts; see inAppSuccessForIdentifierBeforeForcePost.
bool onAppleDevice() {
  const engine::TargetPlatform platform = engine::Director::getInstance()->getTargetPlatform();
  return platform == engine::TargetPlatform::kIphone || platform == engine::TargetPlatform::kIpad;
}

// A player who has bought currency before.
bool payingPlayer() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return user && user->getIsPayingUser();
}

// With no user the level is 0, so level checks treat the player as below level 1.
int playerLevel() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return user ? user->getLevel() : 0;
}

// Gives none past the end of the list, which lets a row ask for three packs even when fewer are
// left. Only the upper bound is tested, so the index must not be negative.
TKVGInAppItem* itemAt(KWArray* items, int index) {
  return index < items->count() ? dynamic_cast<TKVGInAppItem*>(items->getValueAtIndex(index)) : nullptr;
}

}  // namespace

TKInAppPopUp* TKInAppPopUp::create() { return engine::createAutoreleased<TKInAppPopUp>(); }

TKInAppPopUp::TKInAppPopUp()
    : TKTablePopUp(kTouchPriority, engine::Size(kCellWidth, kCellHeight)),
      inAppItems(KWRef<KWArray>::adopt(new KWArray())) {}

// Pending one-shots call back into this object, so they are cancelled before it goes.
TKInAppPopUp::~TKInAppPopUp() { unscheduleAllSelectors(); }

TKInAppCell* TKInAppPopUp::getSelectedCell() const { return touchedCellAs<TKInAppCell>(); }

// The order matters in two places: the layout has to be read before the other steps, as they fill
// its members, and premiumType has to be set before refreshCurrencyTab, which picks the balance
// and icon by it. initViewFor works from its argument and does not store it.
TKInAppPopUp* TKInAppPopUp::getInstance(int type) {
  TKInAppPopUp* popUp = KWReadLayoutView<TKInAppPopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  popUp->setTouchEnabled(true);
  popUp->initViewFor(type);
  popUp->setZOrder(kZOrderPopUp);
  if (popUp->menuButton_) popUp->menuButton_->setHandlerPriority(kTouchPriority);
  popUp->setUpEarnButton();
  popUp->premiumType = type;
  popUp->refreshCurrencyTab();
  if (popUp->backgroundSprite_) TKUtil::exactFitResolution(popUp->backgroundSprite_.get());
  return popUp;
}

// Label and button are shown or hidden together. The Tessera branch returns early, so the nGage
// check runs only when Tessera is not integrated, even if Tessera has no offers to show.
void TKInAppPopUp::setUpEarnButton() {
  VGGameConfig* config = VGGameConfig::sharedInstance();
  TKGameConstants* constants = TKGameConstants::sharedGameConstants();
  if (config->isTesseraIntegrated()) {
    const int64_t lastAd = KWUserDefaults::sharedInstance()->getIntForKey(kLastAdPlayedKey, 0);
    // The skip time is turned into seconds by the factor 60, widened first so that the product is
    // made in 64 bits. A skip time of 5 gives 300: an ad 200 seconds ago hides the button, one 300
    // seconds ago no longer does. With no time stored, the default 0 makes the difference the
    // whole clock value.
    const int64_t skip = static_cast<int64_t>(constants->getVideoSkipTime()) * 60;
    const bool afterAd = os::nowSeconds() - lastAd < skip;
    const bool shown = TesseraX::sharedInstance()->tesseraIsTakeoversOffersAvailable() &&
                       constants->getIsTesseraButtonEnable() && !afterAd;
    if (earnGemsLabel_) earnGemsLabel_->setString(TKUtil::localisedText("EARN_FREE_GEMS"));
    show(earnGemsLabel_.get(), shown);
    show(earnGemsButton_.get(), shown);
    return;
  }
  const bool nGage =
      config->isNGageIntegrated() && constants->getIsnGageButtonEnable(payingPlayer(), playerLevel());
  if (nGage && earnGemsLabel_) earnGemsLabel_->setString(TKUtil::localisedText("VIP_REWARDS"));
  show(earnGemsLabel_.get(), nGage);
  show(earnGemsButton_.get(), nGage);
}

void TKInAppPopUp::initViewFor(int type) {
  // Emptied first, so filling the view a second time does not list packs twice.
  inAppItems->emptyVector();
  // The packs of one currency are the in-app store's category of that id.
  auto* store = dynamic_cast<VGStore*>(VGObject::getObjectForKey(std::to_string(TKInAppOverlay::kInAppStoreId)));
  // The type doubles as the category id. An absent store or category leaves the list empty, which
  // ends in the table being dropped below.
  KWMapI* items = store ? store->getItemsForCategory(type) : nullptr;
  const float version = KWUtil::getBundledVersion();
  if (items) {
    for (const auto& entry : *items) {
      auto* item = dynamic_cast<TKVGInAppItem*>(entry.second);
      // Packs outside their version range are left out here, so rows and taps never meet them.
      if (item && TKUtil::doVersionExistsBetween(version, item->getMinmumVersion(), item->getMaximumVersion()))
        inAppItems->addValue(item);
    }
  }
  if (titleLabel) titleLabel->setString(TKUtil::localisedText(type == 2 ? "GET_COINS" : "GET_GEMS"));
  // Has to come before the table is made or reloaded, since cells read the list by position.
  sortInappItems();

  const int count = inAppItems->count();
  // The first fill makes the table, a later one reloads it, and an empty list or a missing
  // tableNode drops it. With 7 packs a new table gets priority -135, ahead of the popup's -132;
  // with 6 it gets -125 and comes after the popup.
  if (!m_tableView && count > 0 && tableNode) {
    makeTableView(tableNode.get(), count > kStillPackLimit ? kScrollingTablePriority : kStillTablePriority);
  } else if (m_tableView && count > 0) {
    m_tableView->reloadData();
  } else {
    dropTableView();
  }

  // The badges go when the offer ends.
  const int remaining = TKInAppOffersManager::sharedInstance()->getInAppOffersRemainingTime();
  // The remaining time serves as the delay in seconds. At 0 or below no offer is running and
  // nothing is scheduled.
  if (remaining >= 1) scheduleOnce(ENGINE_SCHEDULE_SEL(TKInAppPopUp::reloadTableView), static_cast<float>(remaining));
}

// A bubble sort by ascending display order, repeated until a pass swaps nothing. Orders 3, 1, 2
// become 1, 2, 3 in the first pass, and the second pass finds nothing to do. Packs with equal
// orders are not swapped: they keep their sequence, and the loop is sure to end.
void TKInAppPopUp::sortInappItems() {
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int i = 0; i + 1 < inAppItems->count(); ++i) {
      TKVGInAppItem* first = itemAt(inAppItems.get(), i);
      TKVGInAppItem* second = itemAt(inAppItems.get(), i + 1);
      if (!first || !second || second->getDisplayOrder() >= first->getDisplayOrder()) continue;
      // The first replacement takes this pack out of its slot, and the array may hold the last
      // reference to it. The extra one keeps it alive until it is stored in the next slot.
      KWRef<KWObject> held = KWRef<KWObject>::retain(first);
      inAppItems->replaceValueAtIndex(i, second);
      inAppItems->replaceValueAtIndex(i + 1, held.get());
      swapped = true;
    }
  }
}

void TKInAppPopUp::refreshCurrencyTab() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  const bool coins = premiumType == 2;
  const int amount = user ? (coins ? user->getCoins() : user->getBucks()) : 0;
  if (currencyStatLabel) currencyStatLabel->setString(std::to_string(amount));
  engine::Texture2D* texture = TKUtil::textureFromFile(coins ? TKAsset::kCoinIcon : TKAsset::kGemIcon);
  if (texture && currencyImageIcon) {
    currencyImageIcon->setTexture(texture);
    const engine::Size size = texture->getContentSize();
    currencyImageIcon->setTextureRect(engine::Rect(0, 0, size.width, size.height));
  }
}

// Selector form of refreshCurrencyTab: the scheduler passes a time, which is not needed.
void TKInAppPopUp::refreshCurrencyTabNextFrame(float) { refreshCurrencyTab(); }

// Reached by the timer set in initViewFor. The pack list is neither filtered nor sorted again;
// only the cells are filled anew, which lets them drop their offer badges.
void TKInAppPopUp::reloadTableView(float) {
  unscheduleAllSelectors();
  // Reloading reuses the cells: a pressed one may now show another row.
  releaseSelection();
  if (m_tableView) m_tableView->reloadData();
}

// ---- table ----

unsigned int TKInAppPopUp::numberOfCellsInTableView(engine::TableView*) {
  return rowsFor(inAppItems->count(), kPacksPerRow);
}

engine::TableViewCell* TKInAppPopUp::createCellForIndex(engine::TableView* table, unsigned int idx) {
  auto* cell = reusedCell<TKInAppCell>(table);
  if (!cell) return nullptr;
  const int first = static_cast<int>(idx) * kPacksPerRow;
  // Row 2 of a list of 7 starts at pack 6; packs 7 and 8 do not exist, so itemAt passes none for
  // the second and third columns and updateCell has to cope with that.
  cell->updateCell(itemAt(inAppItems.get(), first), itemAt(inAppItems.get(), first + 1), itemAt(inAppItems.get(), first + 2));
  return cell;
}

// ---- touches ----

bool TKInAppPopUp::touchOnTable(engine::Touch* touch) const {
  return touchInTable(touch, tableNode.get(), backgroundSprite_.get());
}

// A second finger, or a tap soon after the earn button, picks nothing: the count is above one.
void TKInAppPopUp::iconPressed() { getSelectedCell()->cellIconScaleDown(true); }

void TKInAppPopUp::iconLifted() {
  TKInAppCell* cell = getSelectedCell();
  if (!cell) return;
  m_touchedCell.reset();
  cell->cellIconScaleDown(false);
  TKVGInAppItem* item = cell->getSelectedInAppItem();
  if (!cell->isCellIconVisible() || !item) return;
  // While a purchase is open the overlay would refuse another at once, and that refusal would
  // unlock this popup before the open purchase has answered.
  if (!getIsRemovable()) return;
  setIsRemovable(false);
  enable(crossButton_.get(), false);
  purchaseProductId = item->getBundleIdentifier();
  KWRef<TKInAppOfferModel> offer =
      KWRef<TKInAppOfferModel>::adopt(TKInAppOffersManager::sharedInstance()->getOfferDataForInAppItemR(item));
  if (offer->getOfferType() == kInAppOfferTypeSale) purchaseProductId += "_sale_" + std::to_string(offer->getOfferRate());
  // A refusal answers at once and may let the popup close.
  engine::RefPtr<TKInAppPopUp> self = engine::RefPtr<TKInAppPopUp>::retain(this);
  TKInAppOverlay::sharedInstance()->buyItem(purchaseProductId, this);
}

// Puts the pressed icon back to its size before the cell is forgotten; afterwards there is no way
// to find it. Does no harm when nothing is held.
void TKInAppPopUp::releaseSelection() {
  if (TKInAppCell* cell = getSelectedCell()) cell->cellIconScaleDown(false);
  m_touchedCell.reset();
}

// ---- buttons ----

void TKInAppPopUp::closeButtonPressed(engine::Ref*) {
  // Removing the popup may drop its last reference while this method is still running.
  engine::RefPtr<TKInAppPopUp> self = engine::RefPtr<TKInAppPopUp>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  releaseSelection();
  TKGameState::sharedGameState()->getPopUpManager()->removeCurrentPopUp();
}

void TKInAppPopUp::earnGemsButtonPressed(engine::Ref*) {
  // The count is shared with the pack taps. Further presses return before scheduling, so the first
  // press's timer alone clears the count, after two seconds.
  if (++m_touchCount > 1) return;
  VGGameConfig* config = VGGameConfig::sharedInstance();
  if (config->isTesseraIntegrated()) {
    offerWallOpened = true;
    TKAnalyticsManager::sharedTKAnalyticsManager()->logTOfferWallOpen("MOFFERWALLOPEN");
    TesseraX* partner = TesseraX::sharedInstance();
    // The delegate is set before the event is logged, so that the partner's process callbacks can
    // reach this popup.
    partner->setDelegate(this);
    partner->logEvent("offers");
  } else if (config->isNGageIntegrated() &&
             TKGameConstants::sharedGameConstants()->getIsnGagePopupEnable(payingPlayer(), playerLevel())) {
    // No delegate is set for nGage, so the pause of sound and of restart on resume is started by
    // hand.
    tesseraProcessStarted();
    TKAnalyticsManager::sharedTKAnalyticsManager()->shownGageAnaliticsPopup();
  }
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKInAppPopUp::resetTouchCount), kTouchResetDelay);
}

void TKInAppPopUp::resetTouchCount(float) { m_touchCount = 0; }

void TKInAppPopUp::removePopUp() {
  engine::RefPtr<TKInAppPopUp> self = engine::RefPtr<TKInAppPopUp>::retain(this);
  // The overlay lets go of its delegate first, so that a late purchase result does not reach a
  // popup that has left the screen.
  TKInAppOverlay::sharedInstance()->removeDelegate();
  removeFromParentAndCleanup(true);
}

// ---- purchase results ----

void TKInAppPopUp::purchaseEnded() {
  setIsRemovable(true);
  enable(crossButton_.get(), true);
}

void TKInAppPopUp::inAppFailedForIdentifier() { purchaseEnded(); }

// Unlocks the popup as purchaseEnded does, but leaves the balance to the next frame rather than
// reading it during the overlay's callback.
void TKInAppPopUp::inAppSuccessForIdentifier() {
  setIsRemovable(true);
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKInAppPopUp::refreshCurrencyTabNextFrame), 0.0f);
  enable(crossButton_.get(), true);
}

void TKInAppPopUp::inAppSuccessForIdentifierBeforeForcePost() {
  // On iPhone and iPad the popup is unlocked at this earlier call; on other platforms it stays
  // locked until one of the other results comes.
  if (onAppleDevice()) inAppSuccessForIdentifier();
}

// ---- partner SDK ----

void TKInAppPopUp::tesseraProcessStarted() {
  // Music and effects stop while the partner has the screen, and the restart manager is told that
  // the coming resume is no reason to restart. tesseraProcessEnded brings the sound back.
  SoundManager::sharedSoundManager()->pauseBackgroundMusicAndEffect();
  TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
}

void TKInAppPopUp::tesseraProcessEnded() {
  // Put off to the next frame, so the nodes are not changed from inside the partner's callback.
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKInAppPopUp::onTesseraProcessEnded), 0.0f);
}

void TKInAppPopUp::onTesseraProcessEnded(float) {
  // The button goes only if the offer wall was opened from this popup. The sound is resumed either
  // way, to match the pause.
  if (offerWallOpened) {
    show(earnGemsLabel_.get(), false);
    show(earnGemsButton_.get(), false);
  }
  SoundManager::sharedSoundManager()->resumeBackgroundMusicAndEffect();
}

// ---- layout ----

engine::SEL_MenuHandler TKInAppPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  // Only selectors aimed at this popup are answered. The names, colon included, have to match
  // those in the layout document.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKInAppPopUp::closeButtonPressed)},
      {"earnGemsButtonPressed:", ENGINE_MENU_SEL(TKInAppPopUp::earnGemsButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
