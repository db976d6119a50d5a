// TKNeighborVisitManager: takes the player to a neighbour's farm and back; made on first use by
// the game state. Not built yet: the visit phases, the pre-visit post, the neighbour requests,
// the loading scene and going home (only counted); it schedules nothing yet.
#pragma once

#include "platform/engine/Ref.h"

namespace engine {
class Scene;
}

class TKNeighborVisitManager : public engine::Ref {
 public:
  TKNeighborVisitManager() = default;

  // Stops its scheduled callbacks.
  void unschedualAllSelectors();
  // Ends a visit and takes the player back to the own farm; counted until visits exist.
  void loadHome() { ++m_loadHomeCount; }
  int getLoadHomeCount() const { return m_loadHomeCount; }
  // After a successful post while going home or visiting: continues the visit. Not built yet:
  // the calls are counted.
  void postStateSuccessCb() { ++m_postSuccessCalls; }
  int getPostSuccessCallCount() const { return m_postSuccessCalls; }
  // Whether the player changed the own state while at a neighbour (a bought storage material),
  // so that closing the storage upgrade popup posts it.
  void setUserStateChangedAtNeighbour(bool changed) { m_userStateChanged = changed; }
  bool shouldPostGameOnCrossStoragePopup() const { return m_userStateChanged; }
  // The scene of a visit's loading screen; none is built yet.
  engine::Scene* getLoadingScene() const { return nullptr; }

 private:
  int m_loadHomeCount = 0;
  int m_postSuccessCalls = 0;
  bool m_userStateChanged = false;
};
