// TKNeighborVisitManager: takes the player to a neighbour's farm and back; made on first use by
// the game state. Not built yet: the visit phases, the pre-visit post, the neighbour requests,
// the loading scene and going home (only counted); it schedules nothing yet.
#pragma once

#include "engine/Ref.h"

class TKNeighborVisitManager : public engine::Ref {
 public:
  TKNeighborVisitManager() = default;

  // Stops its scheduled callbacks.
  void unschedualAllSelectors();
  // Ends a visit and takes the player back to the own farm; counted until visits exist.
  void loadHome() { ++m_loadHomeCount; }
  int getLoadHomeCount() const { return m_loadHomeCount; }

 private:
  int m_loadHomeCount = 0;
};
