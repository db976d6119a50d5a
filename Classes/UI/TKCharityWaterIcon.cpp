// TKCharityWaterIcon: opening the donations popup.
#include "TKCharityWaterIcon.h"

#include "TKDonations.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"

void TKCharityWaterIcon::showCharityWaterPopUp() {
  TKDonations* popUp = TKDonations::getInstance();
  if (!popUp) return;
  popUp->showDonationPop();
  TKPopUpManager* manager = TKGameState::sharedGameState()->getPopUpManager();
  // Unshown, the autoreleased popup goes at the end of the frame.
  if (manager && manager->canAdd()) manager->addAndShowPopUp(popUp);
}
