// TKThankYouDonate: the thank-you popup after a donation, read from "TKThankYouDonate.ccbi". Its
// share button connects Facebook and has the donation posted on the player's wall.
#pragma once

#include "Classes/Social/TKSocialManagerDelegate.h"
#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKThankYouDonate : public TKLayoutPopUp, public TKSocialManagerDelegate {
 public:
  static constexpr int kTouchPriority = -132;
  static constexpr float kTitleOutline = 3.0f;

  // The popup read from its document (autoreleased), neither filled nor shown; none when the
  // document gives none.
  static TKThankYouDonate* getInstance();
  static TKThankYouDonate* create();
  TKThankYouDonate();
  ~TKThankYouDonate() override;
  bool init() override;

  void showThankYouPop();
  // The share button.
  void bundleBtnPressed(engine::Ref* sender);
  void closeBtnPressed(engine::Ref* sender);
  void removePopUp() override;

  void onFacebookConnectSuccess() override;
  void onFacebookConnectFailed() override;

  virtual void menuTouchBegan(engine::Touch* touch, engine::Event* event, engine::MenuItem* item);
  virtual void menuTouchMoved(engine::Touch* touch, engine::Event* event, engine::MenuItem* item);
  virtual void menuTouchEnded(engine::Touch* touch, engine::Event* event, engine::MenuItem* item);
  virtual void menuTouchCancelled(engine::Touch* touch, engine::Event* event, engine::MenuItem* item);

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Menu, buttonsMenu_);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundImage_);
  KW_LAYOUT_MEMBER(engine::MenuItem, shareButton_);
  KW_LAYOUT_MEMBER(engine::MenuItem, crossButton_);
  KW_LAYOUT_MEMBER(engine::Sprite, ethopian_boy_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, shareBtnTxt_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, ThankYouTitle_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, ThankYouLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, itemavailableLabel_);

 private:
  void removeThisPopUp();
};
