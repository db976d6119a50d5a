// TKNotEnoughCurrencyPopUp: tells the player a price cannot be paid in gems or coins and offers the
// currency purchase popup on that currency's tab; during a neighbour visit it only informs. It
// reports to nobody. Read from "TKNotEnoughCurrency.ccbi".
#pragma once

#include "Classes/UI/Common/TKLabelStyle.h"
#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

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

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Menu, menuButtons_);
  KW_LAYOUT_MEMBER(engine::MenuItem, okButton_);
  KW_LAYOUT_MEMBER(engine::MenuItem, buyMoreButton_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, buttonLabel);
  KW_LAYOUT_MEMBER(TKLabelStyle, titleLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, messageLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundImage);

 private:
  int buyType = 0;
};
