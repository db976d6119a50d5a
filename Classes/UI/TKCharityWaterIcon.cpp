// TKCharityWaterIcon: opening the donations popup.
#include "TKCharityWaterIcon.h"

#include "TKDonations.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"

void TKCharityWaterIcon::showCharityWaterPopUp() {
  TKPopUpManager* manager = TKGameState::sharedGameState()->getPopUpManager();
  if (!manager || !manager->canAdd()) return;
  manager->addAndShowPopUp(TKDonations::getInstance());
}
