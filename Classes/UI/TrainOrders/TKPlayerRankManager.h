// TKPlayerRankManager: the leaderboards of the train orders; one per game state.
// Not built yet: the rank requests and their lists.
#pragma once

#include "platform/engine/Ref.h"

class TKPlayerRankManager : public engine::Ref {
 public:
  TKPlayerRankManager() = default;
};
