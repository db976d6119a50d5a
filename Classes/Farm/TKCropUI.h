// TKCropUI: a crop's animated node on a plow patch ("1.ccbi" in the crop's folder, tag 101 on the
// patch's picture). Its timelines are the growth stages by number and "4", the harvest; the end
// of "4" gives the harvest to the patch and empties it.
#pragma once

#include <string>

#include "TKLayoutAnimationNode.h"

class TKCropUI : public TKLayoutAnimationNode {
 public:
  // The node read from filePath with folder as the root path of its pictures (autoreleased).
  static TKCropUI* getInstance(const std::string& filePath, const std::string& folder);
  // A new, initialised node (autoreleased), or none: what the layout reader makes.
  static TKCropUI* create();
  bool init() override;
  void completedAnimationSequenceNamed(const char* name) override;
};
