// TKTutorialManager: runs the scripted tutorial and the one-shot feature intros; one per game
// state. Here so far: the call made after the game language changed and the done bits of the
// steps in the player's tutorial flags. Not built yet: the step table, playing steps and their
// successors, the step analytics, the counters, the arrow, raccoon, cards and message box.
#pragma once

#include "engine/Ref.h"

class TKTutorialManager : public engine::Ref {
 public:
  TKTutorialManager() = default;

  // Reloads the localised texts of the steps and refreshes the message on screen; nothing is
  // shown yet, so there is nothing to refresh.
  void performLanguageChangedTasks() {}

  // Steps 0 to 31 are bits of the first flag word, 33 to 63 bits (step - 32) of the second; any
  // other step is never done.
  bool isDone(int step) const;
  // Sets the step's bit in the player's flags and clears the sub-step counter.
  void embedTutorialBit(int step);
  // Finishes the step; playing its successor is not built yet, so this records it done.
  void setDone(int step) { embedTutorialBit(step); }
};
