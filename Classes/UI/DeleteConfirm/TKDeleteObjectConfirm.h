// TKDeleteObjectConfirm: asks before the main controller's selected farm object is deleted and
// shows its thumbnail; on confirmation the object removes itself from the farm. Read from
// "TKDeleteObjectConfirm.ccbi"; the popup holds no reference to the object.
#pragma once

#include "Classes/UI/Common/TKConfirmPopUp.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

class TKDeleteObjectConfirm : public TKConfirmPopUp<TKDeleteObjectConfirm> {
 public:
  static constexpr int kTouchPriority = -132;
  static constexpr float kDescriptionFontSize = 35;

  // The popup read from its document showing the texture (may be null), autoreleased; none when
  // the document gives none.
  static TKDeleteObjectConfirm* getInstance(engine::Texture2D* texture);
  TKDeleteObjectConfirm();
  // Keeps the layer as laid out: no window-sized content.
  bool init() override;

  void confirmButtonPressed(engine::Ref* sender);
  void cancelButtonPressed(engine::Ref* sender);
  void closeButtonPressed(engine::Ref* sender);

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Laid-out members.
  engine::RefPtr<engine::Menu> buttonsMenu;
  engine::RefPtr<engine::LabelTTF> descLabel;
  engine::RefPtr<engine::LabelTTF> titleLabel;
  engine::RefPtr<engine::Sprite> deleteItemImg;
  engine::RefPtr<engine::Sprite> backgroundSprite_;
  engine::RefPtr<engine::LabelTTF> cancelButtonLabel;
  engine::RefPtr<engine::LabelTTF> confirmButtonLabel;
};
