// TKSocialQuestManager: watches the social achievements; one per game state.
// Not built yet: the scheduled achievement check and its notifications.
#pragma once

#include "platform/engine/Ref.h"

class TKSocialQuestManager : public engine::Ref {
 public:
  TKSocialQuestManager() = default;
  // Takes a snapshot of the watched quests' progress before a visit leaves the own farm;
  // nothing is watched yet.
  void initializeMapBeforeNeighbourVisit() {}
};
