// TKConfirmPopUp: fitting a modal popup and taking it away.
#include "TKConfirmPopUp.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Node.h"

void TKConfirmPopUpBase::removePopUp() {
  // The parent may hold the last reference.
  engine::RefPtr<TKConfirmPopUpBase> self = engine::RefPtr<TKConfirmPopUpBase>::retain(this);
  removeFromParentAndCleanup(true);
}

void TKConfirmPopUpBase::fitModal(engine::Menu* menu, engine::Node* background) {
  if (menu) menu->setHandlerPriority(getTouchPriority());
  if (background) TKUtil::exactFitResolution(background);
}

TKPopUpManager* TKConfirmPopUpBase::popUpManager() { return TKGameState::sharedGameState()->getPopUpManager(); }
