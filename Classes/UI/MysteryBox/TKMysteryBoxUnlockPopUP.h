// TKMysteryBoxUnlockPopUP: the popup of a locked mystery box, read from
// "TKMysteryBoxUnlockPopUp.ccbi": it names the gem price and pays it to open the box, or closes,
// which dismisses the box. Too few gems leave the not-enough-currency popup; the box is armed
// again on the own farm and dismissed on a neighbour's. While open it swallows every touch.
#pragma once

#include "Classes/UI/Common/TKConfirmPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKMysteryBoxModel.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKMysteryBoxUnlockPopUP : public TKConfirmPopUp<TKMysteryBoxUnlockPopUP> {
 public:
  static constexpr const char* kLayoutFile = "TKMysteryBoxUnlockPopUp.ccbi";
  static constexpr int kTouchPriority = -132;
  // The floating text on a neighbour's farm drifts this far up.
  static constexpr float kBubbleRise = 350;

  // Read, filled for the box and fitted (autoreleased); none when the document gives none.
  static TKMysteryBoxUnlockPopUP* getInstance(TKMysteryBoxModel* model);
  TKMysteryBoxUnlockPopUP();

  void closeButtonPressed(engine::Ref* sender);
  void confirmButtonPressed(engine::Ref* sender);
  // Dismisses the box unless confirm was pressed, then leaves its parent.
  void removePopUp() override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  bool getDismissOnClose() const { return m_dismissOnClose; }
  TKMysteryBoxModel* getModel() const { return m_model.get(); }

  KW_LAYOUT_MEMBER(engine::Menu, buttonMenu_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, descplbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLable_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, currencyVal_);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSprite_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, confirmButtonLabel_);

 private:
  void fill();
  // Too few gems: the box at the cell is dismissed (neighbour's farm) or armed again.
  void handleShortage();

  bool m_dismissOnClose = true;
  KWRef<TKMysteryBoxModel> m_model;
};
