// TKMainController: the featured items' callback, sold roadside items, the Facebook id request
// and the social login and partner service callbacks.
#include "TKMainController.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/GiftPopUp/TKGiftPaperLayer.h"
#include "Classes/UI/GiftPopUp/TKGiftReceivedPopUp.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "Classes/UI/NewsPaper/TKNewsPaperLayer.h"
#include "Classes/UI/Orders/TKOrdersManager.h"
#include "Classes/UI/Orders/TKOrdersPopup.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Quests/TKQuestsPopUp.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopLayer.h"
#include "Classes/UI/RoadSideShop/TKUIRoadsideShop.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/catalogue/VGProduct.h"
#include "virtual_goods/network/VGRequestHandler.h"

namespace {

// New gift cards are told first (their popup opens the catalogue when it closes); else the
// catalogue opens in place of an earlier one.
void openGiftShop(TKPopUpManager* popups, TKControlLayer* hud) {
  // A missing manager counts as no new cards, so the catalogue still opens. The early return in
  // this branch means the top HUD stays as it is and no catalogue event is logged when new cards
  // are shown instead.
  TKGiftManager* gifts = TKGameState::sharedGameState()->getGiftManager();
  if (gifts && gifts->isAnyNewGiftCard()) {
    popups->addAndShowPopUp(TKGiftReceivedPopUp::getInstance(gifts->getNewGiftCardCount()));
    return;
  }
  // The earlier catalogue goes before the new one gets the same tag, so a later lookup by that tag
  // cannot find the stale one. Without a HUD there is nothing to look in, and the catalogue is
  // still shown.
  if (hud && hud->getChildByTag(kPopUpTagGiftCatalog)) hud->removeChildByTag(kPopUpTagGiftCatalog, true);
  TKGiftPaperLayer* catalogue = TKGiftPaperLayer::getInstance();
  if (!catalogue) return;
  catalogue->setTag(kPopUpTagGiftCatalog);
  popups->addAndShowPopUp(catalogue);
  if (hud) hud->hideTopHud(true);
  TKAnalyticsManager::sharedTKAnalyticsManager()->logForGiftCatalog("GIFTCATALOGOPEN", "", "");
}

}  // namespace

// Routes a tapped object by its type. Home, mailbox and gift shop pass through the product checks
// in openFeaturedItem; the order board and the video newspaper skip them and never look at object,
// so a null object matters only to the first group.
void TKMainController::featureObjectsBubbleEffectCallback(int type, TKUIObject* object) {
  KWLog::log("\n LOG: TKMainController:: feature of object type %d", type);
  switch (type) {
    case kObjectTypeHome:
    case kObjectTypeMailbox:
    case kObjectTypeGiftShop:
      openFeaturedItem(type, object);
      if (type == kObjectTypeHome) {
        // Runs whether or not the quests popup opened, since openFeaturedItem does not report
        // back. Open social UI is thus closed even when the home item was locked or under
        // maintenance.
        if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->closeSocialUiIfOpen();
      }
      break;
    case kObjectTypeOrderBoard:
      openOrdersBoard();
      break;
    case kObjectTypeVideoAdsNewspaper:
      TesseraX::sharedInstance()->openGlitterpop();
      break;
    default:
      break;
  }
}

// Gate in front of openFeaturePopUp. The object must lead through its model to a VGProduct,
// otherwise the tap is dropped silently. Maintenance is tested before the level, so an inactive
// product shows the maintenance message to a low-level player too. With a product visible from
// level 7, level 6 gets the unlock text ending in 7 and level 7 opens the popup.
void TKMainController::openFeaturedItem(int type, TKUIObject* object) {
  TKObject* model = object ? object->getobjectModel() : nullptr;
  auto* product = model ? dynamic_cast<VGProduct*>(model->getVGObject()) : nullptr;
  if (!product) return;
  const TKUser* user = TKGameState::sharedGameState()->getUser();
  // object cannot be null here: a product was found, and that is reached only through the object's
  // model.
  const engine::Point at = object->getPosition();
  if (!product->isActive()) {
    showFloatingMessage("FEATURE_UNDER_MAINTAINANCE", at);
  } else if (user && product->getVisibleFromLevel() > user->getLevel()) {
    showFloatingText(KWLocaleManager::sharedInstance()->getValueForKey("FEATURE_UNLOCK_AT_LEVEL") +
                         std::to_string(product->getVisibleFromLevel()),
                     at);
  } else {
    openFeaturePopUp(type);
  }
}

// Nothing is created or removed until the manager agrees to take a popup, so a refusal leaves an
// open newspaper or catalogue in place. A type other than home and mailbox ends in the gift shop,
// so a new featured type needs its own branch before the last else.
void TKMainController::openFeaturePopUp(int type) {
  TKPopUpManager* popups = TKGameState::sharedGameState()->getPopUpManager();
  if (!popups || !popups->canAdd()) return;
  TKControlLayer* hud = TKControlLayer::existingControlLayer();
  TKAnalyticsManager* analytics = TKAnalyticsManager::sharedTKAnalyticsManager();
  if (type == kObjectTypeHome) {
    if (TKQuestsPopUp* quests = TKQuestsPopUp::getInstance()) {
      quests->setTag(kPopUpTagAchievements);
      popups->addAndShowPopUp(quests);
      analytics->logUIOpenEventId("ACHIEVEMENTSUIOPEN");
    }
  } else if (type == kObjectTypeMailbox) {
    // Drops the earlier newspaper first, so the tag stands for the one about to be shown.
    if (hud && hud->getChildByTag(kPopUpTagNewspaper)) hud->removeChildByTag(kPopUpTagNewspaper, true);
    if (TKNewsPaperLayer* paper = TKNewsPaperLayer::getInstance()) {
      paper->setTag(kPopUpTagNewspaper);
      popups->addAndShowPopUp(paper);
      analytics->logUIOpenEventId("NEWSPAPERUIOPEN");
      if (hud) hud->hideTopHud(true);
    }
  } else {
    openGiftShop(popups, hud);
  }
}

// Uses m_ignoreObjectClick as a latch against opening the board twice on quick taps. It is set
// only after the popup manager has agreed, so a refused popup does not block later taps, and it is
// still set when this method returns with the board shown.
void TKMainController::openOrdersBoard() {
  if (m_ignoreObjectClick) return;
  TKPopUpManager* popups = TKGameState::sharedGameState()->getPopUpManager();
  if (!popups || !popups->canAdd()) return;
  m_ignoreObjectClick = true;
  // Free positions are filled before the popup is fetched and the board updated, so new orders are
  // already in place when it appears.
  fillFreeOrderPositions();
  TKControlLayer* hud = TKControlLayer::existingControlLayer();
  if (hud && hud->getChildByTag(kPopUpTagOrders)) return;
  if (TKOrdersPopup* orders = TKOrdersPopup::sharedOrderPopup()) {
    orders->setTag(kPopUpTagOrders);
    popups->addAndShowPopUp(orders);
    if (TKOrdersManager* manager = TKGameState::sharedGameState()->getOrdersManager()) manager->updateOrdersBoard();
  } else {
    // No popup came up, so the latch is undone here; otherwise the check at the top would turn
    // away the next tap on the board.
    m_ignoreObjectClick = false;
  }
}

// ---- sold roadside items, Facebook id, social login and partner services ----

void TKMainController::handleShopItemSoldNotification(KWArray* soldItems) {
  // Holds its own reference to the latest list beyond this call; the next notification replaces
  // it, so earlier lists do not pile up here.
  m_lastSoldItems = KWRef<KWArray>::retain(soldItems);
  if (m_roadSideShop) m_roadSideShop->itemsSoldedNotification(soldItems);
  TKControlLayer* hud = TKControlLayer::existingControlLayer();
  // The open shop popup is told separately from the shop held in m_roadSideShop, and either may be
  // absent. The cast also yields null for a node of another class under this tag.
  if (auto* shop = hud ? dynamic_cast<TKRoadSideShopLayer*>(hud->getChildByTag(kPopUpTagRoadsideShop)) : nullptr) {
    shop->itemsSold(soldItems);
  }
}

void TKMainController::checkToUpdateFacebookIdOnServer(const std::string& facebookId) {
  releaseFacebookRequest();
  TKUser* user = TKGameState::sharedGameState()->getUser();
  if (!user) return;
  const std::string stored = user->getFacebookId();
  if (!stored.empty() && stored == facebookId) return;
  KWRef<KWMap> body = KWMakeRef<KWMap>();
  body->setKeyValue("facebook_id", KWMakeRef<KWString>(facebookId).get());
  user->setFaceBookId(facebookId);
  m_facebookRequest = KWMakeRef<VGRequestHandler>(this, TKUtil::userPath(user->getUserId(), "/fb/update"),
                                                  kFacebookUpdateTag, kKWRequestMethodPost, false);
  m_facebookRequest->start(body.get());
}

void TKMainController::vgRequestSucess(VGRequestHandler* handler) {
  // Compares pointers, so a reply from a handler that has since been replaced does not release the
  // newer request.
  if (handler == m_facebookRequest.get()) releaseFacebookRequest();
}

void TKMainController::vgRequestFailed(VGRequestHandler* handler, unsigned int) {
  if (handler == m_facebookRequest.get()) releaseFacebookRequest();
}

void TKMainController::SLSocialWrapperSuccess(SLCUser*) {}

void TKMainController::SLSocialWrapperInstalledFriendsSuccess(const std::string&, const std::string&) {
  KWUserDefaults* defaults = KWUserDefaults::sharedInstance();
  defaults->setKeyValue(TKFacebookManager::kConnectedDefault, 1);
  defaults->persist();
}

void TKMainController::socialProcessStarted() { TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume(); }

void TKMainController::socialProcessEnded() {}

void TKMainController::tesseraProcessStarted() {
  KWLog::log("\n LOG: TKMainController::tesseraProcessStarted() called");
  TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
}

void TKMainController::tesseraProcessEnded() {}

// Does nothing when no request is held, so callers need no check. The handler was created with
// this controller as its receiver, hence it is invalidated before the reference is dropped. This
// can run inside the handler's own callback.
void TKMainController::releaseFacebookRequest() {
  if (!m_facebookRequest) return;
  m_facebookRequest->invalidate();
  m_facebookRequest.reset();
}


void TKMainController::addNotificationIconOnGiftCatalog() {
  // The count rises on each call, also during a visit or without a new card; only the blinking
  // sprite depends on those conditions. loadObjects ends with this call, so loading a farm raises
  // it too.
  ++m_giftCatalogNotices;
  TKGameState* state = TKGameState::sharedGameState();
  TKGiftManager* gifts = state->getGiftManager();
  if (gifts && gifts->isAnyNewGiftCard() && state->getGameMode() != kGameModeVisitingNeighbour)
    gifts->addBlinkingSpriteOnPosition();
}
