// TKTutorialArrow: the tutorial's pointing arrow. Here so far: the node the layout reader makes
// (create and init), the arrow the tutorial asks for, its place on a farm cell, the timeline it
// was last told to play and whether it is scaled to the screen. Not built yet: its layout
// document, sprite and timelines.
#pragma once

#include <string>

#include "Classes/Farm/GridPoint.h"
#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "platform/engine/Node.h"

class TKTutorialArrow : public engine::Node, public AnimationNode {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKTutorialArrow* create();
  // A new arrow (autoreleased, not yet added).
  static TKTutorialArrow* getInstance();
  bool init() override;
  // Nothing runs a timeline of this node yet.
  void completedAnimationSequenceNamed(const char* name) override;

  // 1 "pointing", 2 "holdDown", any other value the timeline with the empty name.
  void playAnimation(int animation);
  void playAnimation(const std::string& name, float tween);
  const std::string& getPlayedAnimation() const { return m_playedAnimation; }

  // The arrow's sprite follows the screen's fit factor, or is back at scale 1.
  void applyResolutionScale() { m_resolutionScaled = true; }
  void clearResolutionScale() { m_resolutionScaled = false; }
  bool isResolutionScaled() const { return m_resolutionScaled; }

  // The cell's place on the farm's background tile layer; nothing without one.
  void setPositionByGridPoint(GridPoint cell);

 private:
  std::string m_playedAnimation;
  bool m_resolutionScaled = false;
};
