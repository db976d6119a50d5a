// TKTrainCastConfirmPopUp: asks before the train leaves with unfilled orders, read from
// "TKTrainCastConfirm.ccbi". Confirming sends the train off and closes it and the orders popup
// beneath; closing keeps the orders popup.
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

class TKTrainCastConfirmPopUp : public TKLayoutPopUp {
 public:
  static constexpr const char* kLayoutFile = "TKTrainCastConfirm.ccbi";
  static constexpr int kTouchPriority = -132;
  static constexpr float kQuestionFontMin = 10;
  static constexpr float kQuestionFontMax = 37;

  // Read from its layout with its texts (autoreleased, not yet shown); none without the layout.
  static TKTrainCastConfirmPopUp* getInstance();
  // A new, initialised node (autoreleased): what the layout reader makes.
  TKTrainCastConfirmPopUp();
  static TKTrainCastConfirmPopUp* create();
  bool init() override;
  void updateLabelsText();

  void closeButtonPressed(engine::Ref* sender);
  void confirmButtonPressed(engine::Ref* sender);
  // Takes the popup off its parent.
  void removePopUp() override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) override;

  engine::RefPtr<engine::Menu> buttonsMenu;
  engine::RefPtr<engine::LabelTTF> titleLabel;
  engine::RefPtr<engine::LabelTTF> descTopLabel;
  engine::RefPtr<engine::Sprite> backgroundSprite_;
  engine::RefPtr<engine::LabelTTF> confirmButtonLabel;
};
