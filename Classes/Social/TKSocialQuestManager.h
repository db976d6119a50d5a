// TKSocialQuestManager: watches the social achievements; one per game state.
// Not built yet: the scheduled achievement check and its notifications.
#pragma once

#include "platform/engine/Ref.h"

class TKSocialQuestManager : public engine::Ref {
 public:
  TKSocialQuestManager() = default;
};
