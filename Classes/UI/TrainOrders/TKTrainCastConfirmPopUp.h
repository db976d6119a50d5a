// TKTrainCastConfirmPopUp: asks before the train leaves with unfilled orders, read from
// "TKTrainCastConfirm.ccbi". Confirming sends the train off and closes it and the orders popup
// beneath; closing keeps the orders popup.
#pragma once

#include "Classes/UI/Common/TKConfirmPopUp.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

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
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) override;

  engine::RefPtr<engine::Menu> buttonsMenu;
  engine::RefPtr<engine::LabelTTF> titleLabel;
  engine::RefPtr<engine::LabelTTF> descTopLabel;
  engine::RefPtr<engine::Sprite> backgroundSprite_;
  engine::RefPtr<engine::LabelTTF> confirmButtonLabel;
};
