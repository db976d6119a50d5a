// TKCustomerAnimationUI: a roadside customer's avatar, read from "customer<kind>.ccbi" by its
// avatar kind, mirrored and enlarged. It plays its timelines by name; its button only leaves a
// log line. The document's animation manager tells the avatar while it is on the stage.
#pragma once

#include <string>

#include "Classes/Backend/Models/TKCustomerOrderModel.h"
#include "Classes/UI/UIAnimation/TKLayoutAnimationLayer.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"

class TKCustomerAnimationUI : public TKLayoutAnimationLayer {
 public:
  // Scale x is this negated: the avatar faces the other way.
  static constexpr float kScale = 1.25f;

  // "customer<kind>.ccbi".
  static std::string layoutFileFor(tk_kCustomerAvatarType avatarType);
  // The avatar of the kind (autoreleased), or none when its document gives none.
  static TKCustomerAnimationUI* getInstance(tk_kCustomerAvatarType avatarType);
  // A new, initialised node (autoreleased), or none: what the layout reader makes.
  static TKCustomerAnimationUI* create();

  // The menu selector "customerClicked:".
  void customerClicked(engine::Ref* sender);
  void completedAnimationSequenceNamed(const char*) override {}

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  KW_LAYOUT_MEMBER(engine::MenuItem, avatarButton_);
};
