// TKTutorialModel: one row of the tutorial's step table: the step, the step played after it, how
// many repetitions finish it, its card's layout file and its localised message and title.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"

class TKTutorialModel : public KWObject {
 public:
  // The texts are copied; the file name is a constant text and is not owned.
  TKTutorialModel(kTutorialStep step, kTutorialStep nextStep, int repeatCount, const char* layoutFileName,
                  const std::string& message, const std::string& title);

  kTutorialStep getTutorialId() const { return tutorialId; }
  // kTutorialStepNone when no step follows.
  kTutorialStep getNextTutorialId() const { return nextTutorialId; }
  // 0 for steps finished in one action or by the game itself.
  int getTutorialRepeatationCount() const { return tutorialRepeatationCount; }
  const char* getCCBIfileName() const { return ccbiFileName; }
  std::string getMessageString() const { return messageString; }
  std::string getTitleLable() const { return titleLable; }

 private:
  std::string titleLable;
  std::string messageString;
  kTutorialStep tutorialId;
  const char* ccbiFileName;
  kTutorialStep nextTutorialId;
  int tutorialRepeatationCount;
};
