// The connect reply's game state.
#include "TKConnectObject.h"

#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/GameState/TKGameState.h"

// Loads the player's game state before setting the analytics user id, and returns just the load's
// result.
bool TKConnectObject::populateCustomObj(KWMap* reply) {
  bool loaded = TKGameState::sharedGameState()->loadGameStateFromServer(reply);
  TKAnalyticsManager::sharedTKAnalyticsManager()->setFlurryUserId();
  return loaded;
}
