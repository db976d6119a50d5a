// TKMailBoxManager: the newspaper and its adverts; one per game state.
// Not built yet: the adverts, the blinking mailbox sprite and the newspaper popup.
#pragma once

#include "platform/engine/Ref.h"

class TKMailBoxManager : public engine::Ref {
 public:
  TKMailBoxManager() = default;
};
