// TKMakerCCB: a maker's animated node ("1.ccbi" in the maker's folder) with the timelines "Idle",
// "Running" and "Tap". Nothing waits for their ends.
#pragma once

#include <string>

#include "TKLayoutAnimationNode.h"

class TKMakerCCB : public TKLayoutAnimationNode {
 public:
  static TKMakerCCB* getInstance(const std::string& filePath, const std::string& folder);
  // A new, initialised node (autoreleased), or none: what the layout reader makes.
  static TKMakerCCB* create();
  bool init() override;
  void completedAnimationSequenceNamed(const char*) override {}
};
