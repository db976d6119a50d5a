// TKTrainOrdersHelpHandler: the train's help paths.
#include "TKTrainOrdersHelpHandler.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"

std::string TKTrainOrdersHelpHandler::ownPath(const char* tail) {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return TKUtil::userPath(user ? user->getUserId() : std::string(), tail);
}

std::string TKTrainOrdersHelpHandler::getCancelAllRequestFunction() {
  TKGameState* state = TKGameState::sharedGameState();
  TKUser* neighbour = state->getGameMode() != kGameModeOwnFarm ? state->getNeighborUser() : nullptr;
  if (!neighbour) return ownPath("/train/cancel");
  return TKUtil::userPath(neighbour->getUserId(), "/train/cancel");
}
