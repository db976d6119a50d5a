// TKMysteryBoxUnlockPopUP: the popup of a locked mystery box, read from
// "TKMysteryBoxUnlockPopUp.ccbi": it names the gem price and pays it to open the box, or closes,
// which dismisses the box. Too few gems leave the not-enough-currency popup; the box is armed
// again on the own farm and dismissed on a neighbour's. While open it swallows every touch.
#pragma once

#include "Classes/UI/Common/TKConfirmPopUp.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKMysteryBoxModel.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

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
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  bool getDismissOnClose() const { return m_dismissOnClose; }
  TKMysteryBoxModel* getModel() const { return m_model.get(); }

  engine::RefPtr<engine::Menu> buttonMenu_;
  engine::RefPtr<engine::LabelTTF> descplbl_;
  engine::RefPtr<engine::LabelTTF> titleLable_;
  engine::RefPtr<engine::LabelTTF> currencyVal_;
  engine::RefPtr<engine::Sprite> backgroundSprite_;
  engine::RefPtr<engine::LabelTTF> confirmButtonLabel_;

 private:
  void fill();
  // Too few gems: the box at the cell is dismissed (neighbour's farm) or armed again.
  void handleShortage();

  bool m_dismissOnClose = true;
  KWRef<TKMysteryBoxModel> m_model;
};
