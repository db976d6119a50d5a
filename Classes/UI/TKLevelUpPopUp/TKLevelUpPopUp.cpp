// TKLevelUpPopUp: creation and removal, after which a train just unlocked begins its intro.
#include "TKLevelUpPopUp.h"

#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"

TKLevelUpPopUp* TKLevelUpPopUp::getInstance(int level, int previousLevel) {
  TKLevelUpPopUp* popUp = create();
  if (!popUp) return nullptr;
  popUp->m_level = level;
  popUp->m_previousLevel = previousLevel;
  return popUp;
}

TKLevelUpPopUp* TKLevelUpPopUp::create() { return engine::createAutoreleased<TKLevelUpPopUp>(); }

bool TKLevelUpPopUp::init() { return TKBasePopUp::init(); }

// Trains unlocked by this level start with their intro once the popup is done.
void TKLevelUpPopUp::removePopUp() {
  engine::RefPtr<TKLevelUpPopUp> self = engine::RefPtr<TKLevelUpPopUp>::retain(this);
  removeFromParentAndCleanup(true);
  TKGameState* state = TKGameState::existingGameState();
  if (!state || state->getGameMode() != kGameModeOwnFarm) return;
  TKTrainOrdersManager* train = state->getOwnTrainOrdersManager();
  if (train && train->isTrainOrdersEnabled() && !train->isOrdersGenerated()) train->playTutorial();
}

void TKLevelUpPopUp::completedAnimationSequenceNamed(const char*) {}
