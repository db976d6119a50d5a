// TKSocialScene: the social panel (friends, followers, helpers, needy players). Here so far: the
// panel with the count of new followers it was opened with, always clickable, and its removal;
// not built yet: its layout document, lists, tabs and timelines.
#pragma once

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "platform/engine/Layer.h"

class TKSocialScene : public engine::Layer, public AnimationNode {
 public:
  // A new panel (autoreleased), or none.
  static TKSocialScene* getInstance(int newFollowers);
  static TKSocialScene* create();
  bool init() override;

  bool getIsClickable() const { return true; }
  int getNewFollowers() const { return m_newFollowers; }
  // Takes the panel off its parent.
  void removeSocialPanel();

  // Nothing runs a timeline of this panel yet.
  void completedAnimationSequenceNamed(const char* name) override;

 private:
  int m_newFollowers = 0;
};
