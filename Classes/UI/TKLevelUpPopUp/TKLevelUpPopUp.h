// TKLevelUpPopUp: the popup shown when the player reaches a new level. Here so far: the popup
// for a level and the level before it, closed through the popup manager; not built yet: its
// layout document, the rewards and unlocked items, sharing and the close button.
#pragma once

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "Classes/UI/PopUpFramework/TKBasePopUp.h"

class TKLevelUpPopUp : public TKBasePopUp, public AnimationNode {
 public:
  // A new popup (autoreleased) for the level reached and the level before the reward, or none.
  static TKLevelUpPopUp* getInstance(int level, int previousLevel);
  static TKLevelUpPopUp* create();
  bool init() override;

  int getLevel() const { return m_level; }
  int getPreviousLevel() const { return m_previousLevel; }

  // Takes the popup off its parent; on the own farm, trains enabled without orders play their
  // intro.
  void removePopUp() override;
  // Nothing runs a timeline of this popup yet.
  void completedAnimationSequenceNamed(const char* name) override;

 private:
  int m_level = 0;
  int m_previousLevel = 0;
};
