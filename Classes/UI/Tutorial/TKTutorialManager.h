// TKTutorialManager: runs the scripted tutorial and the one-shot feature intros; one per game
// state. Here so far: which steps are done, recording a step done, whether the guided tutorial
// runs, the call made after the game language changed, and the request to play a step (logged).
// Not built yet: the step table, playing steps and their successors, the step analytics, the
// steps' use of their counters, the arrow, raccoon, cards and message box.
#pragma once

#include <map>

#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

class TKTutorialManager : public engine::Ref {
 public:
  TKTutorialManager() = default;

  // The current game state's manager, or null.
  static TKTutorialManager* current();
  // isDone and isTutorialActive on the current manager; false without one.
  static bool stepDone(int step);
  static bool guidedTutorialRunning();

  // The step's done bit in the player's record: steps 0 to 31 in the first flag word, 33 to 63
  // (bit step - 32) in the second; false for any other step and without a player.
  bool isDone(int step) const;
  // True until step 26 is done.
  bool isTutorialActive() const { return !isDone(kTutorialStepShippedNote); }
  // Sets the step's bit in the player's flags (none for other steps) and clears the sub-step
  // counter; step 30 on the own farm then lets the main controller place the daily-login raccoon.
  void embedTutorialBit(int step);
  // Finishes the step; playing its successor is not built yet, so this records it done.
  void setDone(int step) { embedTutorialBit(step); }

  // Reloads the localised texts of the steps and refreshes the message on screen; nothing is
  // shown yet, so there is nothing to refresh.
  void performLanguageChangedTasks() {}
  // Starts the step; the steps are not built yet, so the request is only logged.
  void playTutorial(int step);
  // Moves the arrow into the container (1 the main scene) at the point and plays the animation
  // (1 pointing); the arrow is not built yet, so there is none and the request is only logged.
  void updateArrowPosition(int container, const engine::Point& point, int animation);
  // One more completed action of the step; the steps that act on it are not built yet.
  void updateCounter(int step) { ++m_counters[step]; }
  int getCounter(int step) const {
    auto found = m_counters.find(step);
    return found == m_counters.end() ? 0 : found->second;
  }

 private:
  std::map<int, int> m_counters;
};
