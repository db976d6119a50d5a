// TKMoleMineManager: the mole mine's rules; one per game state.
// Not built yet: the mine's constants, loading the mine record and its taps.
#pragma once

#include "engine/Ref.h"

class TKMoleMineManager : public engine::Ref {
 public:
  TKMoleMineManager() = default;
};
