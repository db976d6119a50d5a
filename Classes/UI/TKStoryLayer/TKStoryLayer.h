// TKStoryLayer: the opening story a new player sees before the farm, read from "TKStoryLayer.ccbi":
// six pictures with their captions, animated by the layout's timeline "Story". When the story
// ends (or, in debug builds, is skipped) the opening step is done and the farm scene takes over.
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Layer.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"

class TKStoryLayer : public engine::Layer,
                     public AnimationNode,
                     public engine::SelectorResolver,
                     public KWLayoutMembers {
 public:
  static constexpr const char* kLayoutFile = "TKStoryLayer.ccbi";
  static constexpr const char* kTimeline = "Story";
  // The game whose story has second captions.
  static constexpr const char* kSecondCaptionsGame = "DW";

  // A new, initialised node (autoreleased), or none; it keeps the build's game code.
  static TKStoryLayer* create();
  // A new scene (autoreleased) holding a new story layer with the story started, or none.
  static engine::Scene* getStoryScene();
  // A new story layer read from its layout (autoreleased), captions set, not started; or none.
  static TKStoryLayer* getInstance();
  bool init() override;
  ~TKStoryLayer() override;

  // Runs "Story"; the layer becomes its manager's delegate on first use.
  void playAnimation();
  // Fills the captions in the current language, with the build's reskin code in each key.
  void setLabelstext();
  // Lets go of every bound node.
  void releaseObjects();
  // The skip button of debug builds.
  void confirmButtonPressed(engine::Ref* sender);

  void onEnter() override;
  void onExit() override;
  // The story has ended: step 31 is done and the farm scene follows.
  void completedAnimationSequenceNamed(const char* name) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  engine::MenuItem* getSkipButton() const { return confirmButton.get(); }

 private:
  struct Caption;
  static const Caption kCaptions[];
  bool hasSecondCaptions() const { return gameCode == kSecondCaptionsGame; }
  // Step 31 done, the farm scene shown and the caches purged.
  static void finishStory();

  KW_LAYOUT_MEMBER(engine::Sprite, storyImg_);
  engine::RefPtr<engine::LabelTTF> firstImageLabel;
  engine::RefPtr<engine::LabelTTF> secImageLabel;
  engine::RefPtr<engine::LabelTTF> secSecondImageLabel;
  engine::RefPtr<engine::LabelTTF> thirdImageLabel;
  engine::RefPtr<engine::LabelTTF> thirdSecondImageLabel;
  engine::RefPtr<engine::LabelTTF> fourthImageLabel;
  engine::RefPtr<engine::LabelTTF> fifthImageLabel;
  engine::RefPtr<engine::LabelTTF> fifthSecondImageLabel;
  engine::RefPtr<engine::LabelTTF> sixthImageLabel;
  engine::RefPtr<engine::LabelTTF> sixthSecondImageLabel;
  KW_LAYOUT_MEMBER(engine::MenuItem, confirmButton);
  std::string gameCode;
};
