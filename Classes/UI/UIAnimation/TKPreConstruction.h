// TKPreConstruction: the construction site over a maker being built ("PreConstruction.ccbi",
// tag kPopUpTagConstructionSite on the maker's sprite). It idles on "Idle"; the dust effect shows its two icons and
// plays "FX", at whose end the site removes itself.
#pragma once

#include <string>

#include "Classes/Farm/TKLayoutAnimationNode.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKPreConstruction : public TKLayoutAnimationNode, public KWLayoutMembers {
 public:
  // The site read from its document, playing "Idle" with both icons hidden (autoreleased).
  static TKPreConstruction* getInstance();
  // A new, initialised node (autoreleased), or none: what the layout reader makes.
  static TKPreConstruction* create();
  ~TKPreConstruction() override;
  bool init() override;

  // Shows both icons and plays "FX".
  void playDustEffect();
  void completedAnimationSequenceNamed(const char* name) override;

  engine::Sprite* getAnimIcon() const { return animIcon_.get(); }
  engine::Sprite* getAnimIcon2() const { return animIcon2_.get(); }

 private:
  using TKLayoutAnimationNode::changeState;

  KW_LAYOUT_MEMBER(engine::Sprite, animIcon_);
  KW_LAYOUT_MEMBER(engine::Sprite, animIcon2_);
};
