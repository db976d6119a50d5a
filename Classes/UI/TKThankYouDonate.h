// TKThankYouDonate: the thank-you popup after a donation, read from "TKThankYouDonate.ccbi". Its
// share button connects Facebook and has the donation posted on the player's wall.
#pragma once

#include "Classes/Social/TKSocialManagerDelegate.h"
#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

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
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Laid-out members.
  engine::RefPtr<engine::Menu> buttonsMenu_;
  engine::RefPtr<engine::Sprite> backgroundImage_;
  engine::RefPtr<engine::MenuItem> shareButton_;
  engine::RefPtr<engine::MenuItem> crossButton_;
  engine::RefPtr<engine::Sprite> ethopian_boy_;
  engine::RefPtr<engine::LabelTTF> shareBtnTxt_;
  engine::RefPtr<engine::LabelTTF> ThankYouTitle_;
  engine::RefPtr<engine::LabelTTF> ThankYouLabel_;
  engine::RefPtr<engine::LabelTTF> itemavailableLabel_;

 private:
  void removeThisPopUp();
};
