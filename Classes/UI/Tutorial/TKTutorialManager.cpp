// TKTutorialManager: the done bits of the tutorial steps.
#include "TKTutorialManager.h"

#include <cstdint>

#include "TKGameState.h"
#include "TKUser.h"

namespace {

bool inFirstWord(int step) { return step >= 0 && step <= 31; }
bool inSecondWord(int step) { return step >= 33 && step <= 63; }

int32_t bitOf(int index) { return static_cast<int32_t>(static_cast<uint32_t>(1) << index); }

}  // namespace

bool TKTutorialManager::isDone(int step) const {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  if (!user) return false;
  if (inFirstWord(step)) return (user->getTutorialFlag() & bitOf(step)) != 0;
  if (inSecondWord(step)) return (user->getTutorialFlag2() & bitOf(step - 32)) != 0;
  return false;
}

void TKTutorialManager::embedTutorialBit(int step) {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  if (!user) return;
  if (inFirstWord(step)) user->updateTutorialFlag(user->getTutorialFlag() | bitOf(step));
  if (inSecondWord(step)) user->updateTutorialFlag2(user->getTutorialFlag2() | bitOf(step - 32));
  user->updateTutorialCounter(0);
}
