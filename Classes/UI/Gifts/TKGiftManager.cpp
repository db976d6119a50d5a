// TKGiftManager: the gift box calls, the server's gift boxes and the postman's delivery.
#include "TKGiftManager.h"

#include "Classes/Backend/Models/TKGiftModel.h"
#include "Classes/Farm/TKPostManUI.h"
#include "Classes/UI/Gifts/TKUIGiftBox.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"

TKGiftManager::TKGiftManager() = default;

TKGiftManager::~TKGiftManager() = default;

void TKGiftManager::handleGiftBoxTapped(const std::string& clientId) {
  KWLog::log("\n LOG: TKGiftManager:: gift box tapped %s", clientId.c_str());
}

void TKGiftManager::handleGiftBoxRemoved() { KWLog::log("\n LOG: TKGiftManager:: gift box removed"); }

bool TKGiftManager::loadFromServer(KWArray* giftBoxes) {
  if (!giftBoxes || giftBoxes->count() == 0) return false;
  m_giftBoxes = KWRef<KWArray>::retain(giftBoxes);
  return true;
}

void TKGiftManager::callPostManToDeliverGifts() {
  m_postManBusy = true;
  m_postMan.reset();
  TKPostManUI* postMan = TKPostManUI::create();
  if (!postMan) return;
  m_postMan = engine::RefPtr<TKPostManUI>::retain(postMan);
  postMan->startComingAnimation();
}

void TKGiftManager::setPlaceAbleGiftModel(TKGiftModel* gift) { m_placeableGift = KWRef<TKGiftModel>::retain(gift); }

void TKGiftManager::placeGiftNearHome() {
  if (!m_placeableGift) return;
  // Forgotten first: placing the box must not find it still on its way.
  KWRef<TKGiftModel> gift = m_placeableGift;
  m_placeableGift.reset();
  TKUIGiftBox::addGiftBoxToGrid(gift.get());
}

void TKGiftManager::handlePostManLeavingFarm() {
  m_postManBusy = false;
  m_placeableGift.reset();
}
