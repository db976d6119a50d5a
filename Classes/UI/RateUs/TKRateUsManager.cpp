// TKRateUsManager: the rate-us decision.
#include "TKRateUsManager.h"

#include <cstdint>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKVGGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "TKRateUsPopUp.h"

namespace {

// Compares four integers from the game constants with the player's level and rating counters, and
// queues the rate-us popup when every test passes. An absent constant reads as -1, and one such
// value ends the check before the game state is touched. Queueing and counting are separate steps:
// the popup goes to the popup manager, while the user state keeps the counters that later checks
// read.
constexpr int32_t kMissing = -1;

struct RateUsConstants {
  int32_t enabled = kMissing;
  int32_t maxPopUps = kMissing;
  int32_t minimumLevel = kMissing;
  int32_t sessionsInterval = kMissing;

  bool complete() const {
    return enabled != kMissing && maxPopUps != kMissing && minimumLevel != kMissing && sessionsInterval != kMissing;
  }
};

// Without a catalogue or map all four fields stay -1, so complete() is the one test the caller
// needs.
RateUsConstants readConstants() {
  RateUsConstants constants;
  auto* catalogue = dynamic_cast<TKVGGameConstants*>(TKUtil::getGameConstants());
  KWMap* map = catalogue ? catalogue->getRateUsConstants() : nullptr;
  if (!map) return constants;
  constants.enabled = map->getIntValueForKey("rate_us", kMissing);
  constants.maxPopUps = map->getIntValueForKey("max_popups", kMissing);
  constants.minimumLevel = map->getIntValueForKey("minimum_level", kMissing);
  constants.sessionsInterval = map->getIntValueForKey("sessions_interval", kMissing);
  return constants;
}

}  // namespace

void TKRateUsManager::checkConditionsToShowPopUp() {
  const RateUsConstants constants = readConstants();
  if (!constants.complete() || constants.enabled < 1) return;
  TKGameState* state = TKGameState::sharedGameState();
  TKUser* user = state->getUser();
  TKUserState* counters = state->getUserStats();
  if (!user || !counters) return;
  if (user->getLevel() < constants.minimumLevel) return;
  if (counters->getRatedValue() >= 1) return;
  // With a maximum of 3, popup counts 0, 1 and 2 pass and 3 stops here.
  if (counters->getRatePopUpCount() >= constants.maxPopUps) return;
  // The count is compared before incRateCount runs, so with an interval of 5 a stored 5 queues the
  // popup now and a stored 4 does not.
  if (counters->getRateCount() >= constants.sessionsInterval) {
    addToPopUpManager();
    counters->incRatePopUpCount();
  }
  counters->incRateCount(constants.sessionsInterval);
}

void TKRateUsManager::addToPopUpManager() {
  TKRateUsPopUp* popUp = TKRateUsPopUp::getInstance();
  if (popUp) TKGameState::sharedGameState()->getPopUpManager()->addStartUpPopUp(popUp, kStartUpPopPriorityRateUs);
}
