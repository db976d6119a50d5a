// TKTreeRevivalHandler: the tree paths under the player's own id.
#include "TKTreeRevivalHandler.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"

std::string TKTreeRevivalHandler::userPath(const char* tail) {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return TKUtil::userPath(user ? user->getUserId() : std::string(), tail);
}
