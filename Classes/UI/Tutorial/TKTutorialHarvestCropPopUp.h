// TKTutorialHarvestCropPopUp: the tutorial card of harvesting a crop. Here so far: the node the
// layout reader makes (create and init) and the card the tutorial asks for, holding its title.
// Not built yet: its layout document, members and behaviour, and what it undoes when removed.
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "Classes/UI/PopUpFramework/TKBasePopUp.h"

class TKTutorialHarvestCropPopUp : public TKBasePopUp, public AnimationNode {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKTutorialHarvestCropPopUp* create();
  // A new card (autoreleased, not yet added) with the step's localised title.
  static TKTutorialHarvestCropPopUp* getInstance(const std::string& title);
  bool init() override;
  // Takes the popup off its parent.
  void removePopUp() override;
  // Nothing runs a timeline of this node yet.
  void completedAnimationSequenceNamed(const char* name) override;

  const std::string& getTitle() const { return m_title; }

 private:
  std::string m_title;
};
