// TKWalkAnimationUI: the animated figure of a walking character, the root of a layout document
// read with a root path for its pictures. A tap on its menu goes to the walker that carries it
// (its parent), and the end of its "Happy" or "Sad" timeline sends that walker out along its
// going path. The document's animation manager tells the figure while it is on the stage.
#pragma once

#include <string>

#include "Classes/UI/UIAnimation/TKLayoutAnimationLayer.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"

class TKWalkCharacterUI;

class TKWalkAnimationUI : public TKLayoutAnimationLayer {
 public:
  static constexpr int kTouchMenuPriority = -125;
  static constexpr const char* kHappyTimeline = "Happy";
  static constexpr const char* kSadTimeline = "Sad";

  // The figure of the document at filePath, its pictures looked for in rootPath first
  // (autoreleased), or none when the document gives no figure.
  static TKWalkAnimationUI* getInstance(const std::string& filePath, const std::string& rootPath);
  // A new, initialised node (autoreleased), or none: what the layout reader makes.
  static TKWalkAnimationUI* create();

  // The menu item's selector "walkPressed:": the walker's handleTouch.
  void walkPressed(engine::Ref* sender);
  void completedAnimationSequenceNamed(const char* name) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  KW_LAYOUT_MEMBER(engine::Menu, walkTouchMenu_);
  KW_LAYOUT_MEMBER(engine::MenuItemSprite, walkMenu_);

 private:
  // The walker carrying the figure, or none.
  TKWalkCharacterUI* walker() const;
};
