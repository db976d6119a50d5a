// TKNotEnoughCurrencyPopUp: tells the player a price cannot be paid in gems or coins and offers the
// currency purchase popup on that currency's tab; during a neighbour visit it only informs. It
// reports to nobody. Read from "TKNotEnoughCurrency.ccbi".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

class TKLabelStyle;
class TKResourceNeededInfo;

class TKNotEnoughCurrencyPopUp : public TKLayoutPopUp {
 public:
  static constexpr int kTouchPriority = -132;
  static constexpr float kTitleFontSize = 37;

  // The popup for the record's currency (the record is not kept), autoreleased and not yet
  // shown; none for no record or when the document gives none.
  static TKNotEnoughCurrencyPopUp* getInstance(TKResourceNeededInfo* record);
  static TKNotEnoughCurrencyPopUp* create();
  TKNotEnoughCurrencyPopUp();
  ~TKNotEnoughCurrencyPopUp() override;

  void okButtonPressed(engine::Ref* sender);
  void crossButtonPressed(engine::Ref* sender);
  void buyMoreButtonPressed(engine::Ref* sender);
  // Takes the popup off its parent.
  void removePopUp() override;
  int getBuyType() const { return buyType; }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Laid-out members.
  engine::RefPtr<engine::Menu> menuButtons_;
  engine::RefPtr<engine::MenuItem> okButton_;
  engine::RefPtr<engine::MenuItem> buyMoreButton_;
  engine::RefPtr<engine::LabelTTF> buttonLabel;
  engine::RefPtr<TKLabelStyle> titleLabel;
  engine::RefPtr<engine::LabelTTF> messageLabel;
  engine::RefPtr<engine::Sprite> backgroundImage;

 private:
  int buyType = 0;
};
