// TKMessageController: the player's message list; one per game state.
// Not built yet: the message list scene and its requests.
#pragma once

#include "platform/engine/Ref.h"

class TKMessageController : public engine::Ref {
 public:
  TKMessageController() = default;
};
