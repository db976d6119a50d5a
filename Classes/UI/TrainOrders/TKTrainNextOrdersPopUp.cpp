// TKTrainNextOrdersPopUp: creation, the manager's hold on it and removal.
#include "TKTrainNextOrdersPopUp.h"

#include "Classes/GameState/TKGameState.h"
#include "TKTrainOrdersManager.h"

TKTrainNextOrdersPopUp* TKTrainNextOrdersPopUp::create() { return engine::createAutoreleased<TKTrainNextOrdersPopUp>(); }

TKTrainNextOrdersPopUp* TKTrainNextOrdersPopUp::getInstance() {
  TKTrainNextOrdersPopUp* popUp = create();
  if (!popUp) return nullptr;
  if (TKTrainOrdersManager* manager = TKGameState::sharedGameState()->getTrainOrdersManager()) {
    manager->setNextTrainOrdersPopUp(popUp);
    manager->setNextOrdersPopUpOpened(true);
  }
  return popUp;
}

bool TKTrainNextOrdersPopUp::init() { return TKBasePopUp::init(); }

void TKTrainNextOrdersPopUp::removePopUp() {
  TKGameState* state = TKGameState::existingGameState();
  TKTrainOrdersManager* manager = state ? state->getTrainOrdersManager() : nullptr;
  if (manager && manager->getNextTrainOrdersPopUp() == this) {
    manager->setNextTrainOrdersPopUp(nullptr);
    manager->setNextOrdersPopUpOpened(false);
  }
  removeFromParentAndCleanup(true);
}
