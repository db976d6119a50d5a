// TKGiftBox: an animated gift box read from "TKGiftBox.ccbi", with an appear timeline
// ("3.locked_appear") and a disappear timeline ("6.unlocked_disappear"). When the disappearance
// ends, the farm's gift box sprite it belongs to leaves the farm and the next delivery may start.
#pragma once

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"

class TKUIGiftBox;

class TKGiftBox : public engine::Layer,
                  public AnimationNode,
                  public engine::SelectorResolver,
                  public KWLayoutMembers {
 public:
  static constexpr const char* kLayoutFile = "TKGiftBox.ccbi";
  static constexpr const char* kAppear = "3.locked_appear";
  static constexpr const char* kDisappear = "6.unlocked_disappear";

  // Read from its document, playing the appearance, for the sprite (autoreleased); none when the
  // document gives none.
  static TKGiftBox* getInstance(TKUIGiftBox* sprite);
  // A new, initialised node (autoreleased): what the layout reader makes.
  static TKGiftBox* create();
  ~TKGiftBox() override;
  bool init() override { return engine::Layer::init(); }

  // Stops being its manager's delegate before the layer leaves.
  // Its animation manager's delegate only while on the stage: the manager keeps its delegate
  // alive, so a box never shown would otherwise never be freed.
  void onEnter() override;
  void onExit() override;

  // Runs the named timeline; nothing without an animation manager.
  void playAnimation(const char* name, float tween);
  // Plays the disappearance.
  void playRemovalEffect();
  // After the disappearance (any letter case) the sprite leaves the farm.
  void completedAnimationSequenceNamed(const char* name) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref*, const char*) override { return nullptr; }

  TKUIGiftBox* getGiftBoxSprite() const { return m_sprite.get(); }

 private:
  engine::WeakPtr<TKUIGiftBox> m_sprite;
};
