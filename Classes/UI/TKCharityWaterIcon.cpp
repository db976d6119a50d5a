// TKCharityWaterIcon: opening the donations popup; the touches it is handed are only logged.
#include "TKCharityWaterIcon.h"

#include "TKDonations.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"

void TKCharityWaterIcon::showCharityWaterPopUp() {
  TKDonations* popUp = TKDonations::getInstance();
  if (!popUp) return;
  popUp->showDonationPop();
  TKPopUpManager* manager = TKGameState::sharedGameState()->getPopUpManager();
  // Unshown, the autoreleased popup goes at the end of the frame.
  if (manager && manager->canAdd()) manager->addAndShowPopUp(popUp);
}

bool TKCharityWaterIcon::ccTouchBegan(engine::Touch*, engine::Event*) { return false; }

void TKCharityWaterIcon::menuTouchBegan(engine::Touch*, engine::Event*, engine::MenuItem*) {
  KWLog::log("\n LOG: TKCharityWaterIcon::menuTouchBegan");
}
void TKCharityWaterIcon::menuTouchMoved(engine::Touch*, engine::Event*, engine::MenuItem*) {}
void TKCharityWaterIcon::menuTouchEnded(engine::Touch*, engine::Event*, engine::MenuItem*) {
  KWLog::log("\n LOG: TKCharityWaterIcon::menuTouchEnded");
}
void TKCharityWaterIcon::menuTouchCancelled(engine::Touch*, engine::Event*, engine::MenuItem*) {}
