// TKTutorialManager: runs the scripted tutorial and the one-shot feature intros; one per game
// state. Here so far: the call made after the game language changed. Not built yet: the step
// table, playing and finishing steps, the counters, the arrow, raccoon, cards and message box.
#pragma once

#include "engine/Ref.h"

class TKTutorialManager : public engine::Ref {
 public:
  TKTutorialManager() = default;

  // Reloads the localised texts of the steps and refreshes the message on screen; nothing is
  // shown yet, so there is nothing to refresh.
  void performLanguageChangedTasks() {}
};
