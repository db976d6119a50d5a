// TKTutorialHarvestCropPopUp: the card that shows how crops are harvested, read from
// "TKTutorialHarvestCropPopUp.ccbi": a sprite moves over six small patches along the timeline
// "CropHarvesting 1", and every 0.1 s the patch whose box it is over turns harvested, strictly in
// box order; when a timeline ends all six grow back. Its confirm button finishes the running step;
// every other touch ends on the card.
#pragma once

#include <array>
#include <string>

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "Classes/UI/PopUpFramework/TKLayoutLayer.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKTutorialHarvestPatch;

class TKTutorialHarvestCropPopUp : public TKLayoutLayer<engine::Layer>, public AnimationNode {
 public:
  static constexpr const char* kLayoutFile = "TKTutorialHarvestCropPopUp.ccbi";
  static constexpr const char* kDemonstration = "CropHarvesting 1";
  static constexpr int kTouchPriority = -132;
  static constexpr float kTickSeconds = 0.1f;
  static constexpr int kPatchCount = 6;

  // A new, initialised node (autoreleased), or none; it ticks while it is in a scene.
  static TKTutorialHarvestCropPopUp* create();
  // A new card read from its layout (autoreleased, not yet added), its demonstration started and
  // the step's localised title shown; none (logged) when the document gives no card.
  static TKTutorialHarvestCropPopUp* getInstance(const std::string& title);
  bool init() override;
  TKTutorialHarvestCropPopUp();
  ~TKTutorialHarvestCropPopUp() override;

  // The tick: harvests the next patch when the moving sprite is over its box.
  void updateCrops(float dt = 0);
  // Every patch back to its standing look, patch 1 first.
  void resetCropsState();
  // Finishes the step the player's record holds as running.
  void confirmButtonPressed(engine::Ref* sender);
  // Patches harvested in the current sweep, 0 to 5.
  int getHarvestCounter() const { return harvestCounter; }

  void onEnter() override;
  void onExit() override;
  // Any timeline of the card has ended: the patches grow back and a new sweep begins.
  void completedAnimationSequenceNamed(const char* name) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

 private:
  void takeAnimationManager();

  std::array<engine::RefPtr<engine::Node>, kPatchCount> boxes;
  std::array<engine::RefPtr<TKTutorialHarvestPatch>, kPatchCount> patches;
  KW_LAYOUT_MEMBER(engine::Sprite, movingSprite);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLabel);
  KW_LAYOUT_MEMBER(engine::Menu, confirmMenu);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSprite_);
  int harvestCounter = 0;
};
