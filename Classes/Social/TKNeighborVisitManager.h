// TKNeighborVisitManager: takes the player to a neighbour's farm and back; made on first use by
// the game state. Not built yet: the visit phases, the pre-visit post, the neighbour requests,
// the loading scene and going home; it schedules nothing yet.
#pragma once

#include "engine/Ref.h"

class TKNeighborVisitManager : public engine::Ref {
 public:
  TKNeighborVisitManager() = default;

  // Stops its scheduled callbacks.
  void unschedualAllSelectors();
};
