// TKTutorialHarvestPatch: one of the six crop patches of the harvest demonstration card, read
// from "TKTutorialHarvestPatch.ccbi", whose timelines are its looks: "3" the crop standing, "4"
// harvested.
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "platform/engine/Node.h"

class TKTutorialHarvestPatch : public engine::Node, public AnimationNode {
 public:
  static constexpr const char* kLayoutFile = "TKTutorialHarvestPatch.ccbi";
  static constexpr const char* kStanding = "3";
  static constexpr const char* kHarvested = "4";

  // A new, initialised node (autoreleased), or none.
  static TKTutorialHarvestPatch* create();
  // A new patch read from its layout, keeping the layout's animation manager (autoreleased), or
  // none. The card's layout makes its patches through this.
  static TKTutorialHarvestPatch* getInstance();
  // What the layout reader makes of a patch: read from the patch's own document inside another
  // document, a plain patch as that document's root.
  static TKTutorialHarvestPatch* createForLayout();
  bool init() override { return true; }
  ~TKTutorialHarvestPatch() override;

  // Runs the look's timeline; the manager is taken, with the patch as its delegate, on first use.
  void changeState(const char* name);
  // The look last asked for, or empty.
  const char* getState() const;

  void onExit() override;
  // A look's end changes nothing.
  void completedAnimationSequenceNamed(const char*) override {}

 private:
  std::string m_state;
};
