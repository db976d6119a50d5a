// TKEnvironmentSubNode: one section of the farm's scenery. Its picture is the child tagged 111;
// each frame the section is drawn only while that picture may be on screen at the farm layer's
// current pan and zoom.
#pragma once

#include "platform/engine/Node.h"

class TKEnvironmentSubNode : public engine::Node {
 public:
  static constexpr int kPictureTag = 111;

  // A new, initialised node (autoreleased), or none.
  static TKEnvironmentSubNode* create();
  bool init() override;
  void visit() override;
};
