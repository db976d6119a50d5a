// TKTutorialModel: construction.
#include "TKTutorialModel.h"

// Fills one step row that has getters but no setters; a null layout file name becomes an empty
// string, so getCCBIfileName never returns null.
TKTutorialModel::TKTutorialModel(kTutorialStep step, kTutorialStep nextStep, int repeatCount,
                                 const char* layoutFileName, const std::string& message, const std::string& title)
    : titleLable(title),
      messageString(message),
      tutorialId(step),
      ccbiFileName(layoutFileName ? layoutFileName : ""),
      nextTutorialId(nextStep),
      tutorialRepeatationCount(repeatCount) {}
