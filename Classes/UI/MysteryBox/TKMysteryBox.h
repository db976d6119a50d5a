// TKMysteryBox: the picture of a placed mystery box, read from "TKMysteryBox.ccbi", with four
// timelines: "3.locked_appear", "4.unlocked_appear", "5.locked_disappear" (dismissed) and
// "6.unlocked_disappear" (opened). When a disappear timeline ends, its farm object is removed
// from the farm and the grid.
#pragma once

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "TKMysteryBoxTypes.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"

class TKUIMysteryBox;

class TKMysteryBox : public engine::Layer,
                     public AnimationNode,
                     public engine::SelectorResolver,
                     public KWLayoutMembers {
 public:
  static constexpr const char* kLayoutFile = "TKMysteryBox.ccbi";
  static constexpr const char* kLockedAppear = "3.locked_appear";
  static constexpr const char* kUnlockedAppear = "4.unlocked_appear";
  static constexpr const char* kLockedDisappear = "5.locked_disappear";
  static constexpr const char* kUnlockedDisappear = "6.unlocked_disappear";

  // Read from its document, playing the appearance of the type (autoreleased); none when the
  // document gives none.
  static TKMysteryBox* getInstance(TKUIMysteryBox* owner, kMysteryBoxType type);
  // A new, initialised node (autoreleased): what the layout reader makes.
  static TKMysteryBox* create();
  ~TKMysteryBox() override;
  bool init() override { return engine::Layer::init(); }

  void onEnter() override;
  // Stops being its manager's delegate before the layer leaves.
  void onExit() override;

  // Runs the named timeline; nothing without an animation manager.
  void playAnimation(const char* name, float tween);
  // Opened: "6.unlocked_disappear"; dismissed: "5.locked_disappear"; otherwise nothing runs.
  void playAnimation(kMysteryBoxActionPerformed action);
  // After a disappearance (any letter case) the owner leaves the farm and the grid.
  void completedAnimationSequenceNamed(const char* name) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref*, const char*) override { return nullptr; }

  TKUIMysteryBox* getOwner() const { return m_owner.get(); }

 private:
  // The farm object that holds this node; it goes first only by removing this node too.
  engine::WeakPtr<TKUIMysteryBox> m_owner;
};
