// TKTrainCastConfirmPopUp: asks before the train leaves with unfilled orders, read from
// "TKTrainCastConfirm.ccbi". Confirming sends the train off and closes it and the orders popup
// beneath; closing keeps the orders popup.
#pragma once

#include "Classes/UI/Common/TKConfirmPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKTrainCastConfirmPopUp : public TKConfirmPopUp<TKTrainCastConfirmPopUp> {
 public:
  static constexpr const char* kLayoutFile = "TKTrainCastConfirm.ccbi";
  static constexpr int kTouchPriority = -132;
  static constexpr float kQuestionFontMin = 10;
  static constexpr float kQuestionFontMax = 37;

  // Read from its layout with its texts (autoreleased, not yet shown); none without the layout.
  static TKTrainCastConfirmPopUp* getInstance();
  TKTrainCastConfirmPopUp();
  void updateLabelsText();

  void closeButtonPressed(engine::Ref* sender);
  void confirmButtonPressed(engine::Ref* sender);

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  KW_LAYOUT_MEMBER(engine::Menu, buttonsMenu);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, descTopLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSprite_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, confirmButtonLabel);
};
