// The connect reply's game state.
#include "TKConnectObject.h"

#include "TKAnalyticsManager.h"
#include "TKGameState.h"

bool TKConnectObject::populateCustomObj(KWMap* reply) {
  bool loaded = TKGameState::sharedGameState()->loadGameStateFromServer(reply);
  TKAnalyticsManager::sharedTKAnalyticsManager()->setFlurryUserId();
  return loaded;
}
