// TKTrainOrdersPopUp: creation, the manager's hold on it and removal.
#include "TKTrainOrdersPopUp.h"

#include "Classes/Common/TKObjectTypes.h"
#include "Classes/GameState/TKGameState.h"
#include "TKTrainOrdersManager.h"

TKTrainOrdersPopUp* TKTrainOrdersPopUp::create() { return engine::createAutoreleased<TKTrainOrdersPopUp>(); }

TKTrainOrdersPopUp* TKTrainOrdersPopUp::getInstance() {
  TKTrainOrdersPopUp* popUp = create();
  if (!popUp) return nullptr;
  if (TKTrainOrdersManager* manager = TKGameState::sharedGameState()->getTrainOrdersManager()) {
    manager->setTrainOrdersPopUp(popUp);
    manager->setOrdersPopUpOpened(true);
  }
  return popUp;
}

bool TKTrainOrdersPopUp::init() { return TKBasePopUp::init(); }

int TKTrainOrdersPopUp::getObjectType() { return kObjectTypeTrainOrder; }

void TKTrainOrdersPopUp::leaveManager() {
  TKGameState* state = TKGameState::existingGameState();
  TKTrainOrdersManager* manager = state ? state->getTrainOrdersManager() : nullptr;
  if (!manager || manager->getTrainOrdersPopUpIfAvailable() != this) return;
  manager->setTrainOrdersPopUp(nullptr);
  manager->setOrdersPopUpOpened(false);
}

void TKTrainOrdersPopUp::removePopUp() {
  leaveManager();
  removeFromParentAndCleanup(true);
}

void TKTrainOrdersPopUp::completedAnimationSequenceNamed(const char*) {}
