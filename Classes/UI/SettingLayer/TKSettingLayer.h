// TKSettingLayer: the settings popup: the music, effects and Facebook share switches, the Facebook
// connect and logout button, the buttons to the farm-name, help, about, language and
// account-creation popups, the feedback mail, the registration information and the build and
// version lines. Read from "TKSettingLayer.ccbi". The help, about, feedback and Facebook buttons
// share one lock for a second after each press; while its own Facebook connect runs the popup
// stays on screen and its buttons stay off.
#pragma once

#include <string>

#include "Classes/Social/TKSocialManagerDelegate.h"
#include "Classes/UI/Common/BubbleAnimatedMenu.h"
#include "Classes/UI/Common/TKLabelStyle.h"
#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "services/tessera/TesseraWrapperDelegate.h"

class TKLabelStyle;

class TKSettingLayer : public TKLayoutPopUp,
                       public BubbleAnimatedMenuTouchDelegate,
                       public TKSocialManagerDelegate,
                       public TesseraWrapperDelegate {
 public:
  static constexpr int kTouchPriority = -132;
  // The player's choice to share progress on Facebook: 1 on; 0 or unset off.
  static constexpr const char* kFacebookShareKey = "facebookShareOn";
  static constexpr float kButtonsLockSeconds = 1.0f;
  static constexpr float kRegisteredFacebookDrop = 30;
  static constexpr float kRegisteredFarmNameRise = 10;

  // The popup read from its document and set up, autoreleased; none when the document gives none.
  static TKSettingLayer* getInstance();
  static TKSettingLayer* create();
  TKSettingLayer();
  ~TKSettingLayer() override;

  void setStatesForButtons();
  void setStatesForLables();
  void updateLanguageFlag(const std::string& path);
  void hidCreateAccountButton();
  void enableButtons(float dt = 0);
  void proceedToUpdateUI(float dt = 0);
  void socialProcessStarted();
  void removePopUp() override;
  bool getButtonsLocked() const { return buttonsLocked; }
  bool isFacebookConnectPending() const { return facebookConnectPending; }

  // Buttons.
  void closePopUpClicked(engine::Ref* sender);
  void bgMusicBtnPressed(engine::Ref* sender);
  void gameSoundsBtnPressed(engine::Ref* sender);
  void facebookNotificationButtonPressed(engine::Ref* sender);
  void helpBtnPressed(engine::Ref* sender);
  void infoButtonPressed(engine::Ref* sender);
  void languageButtonPressed(engine::Ref* sender);
  void changeFarmNameClicked(engine::Ref* sender);
  void registerNowClicked(engine::Ref* sender);
  void feedbackBtnPressed(engine::Ref* sender);
  void facebookButtonPressed(engine::Ref* sender);

  // The press-and-hold registration information.
  void menuTouchBegan(engine::Touch* touch, engine::Event* event, engine::MenuItem* item) override;
  void menuTouchEnded(engine::Touch* touch, engine::Event* event, engine::MenuItem* item) override;

  void onFacebookConnectSuccess() override;
  void onFacebookConnectFailed() override;
  void tesseraProcessStarted() override {}
  void tesseraProcessEnded() override {}

  // Off the stage the popup stops being the Facebook manager's and the partner wrapper's delegate.
  void onExit() override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Menu, buttonsMenu);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSp_);
  KW_LAYOUT_MEMBER(engine::MenuItem, aboutUsButton);
  KW_LAYOUT_MEMBER(engine::MenuItem, changeFarmName);
  KW_LAYOUT_MEMBER(engine::MenuItem, facebookButton);
  KW_LAYOUT_MEMBER(engine::LabelTTF, helpButtonLabel);
  KW_LAYOUT_MEMBER(engine::MenuItem, changeFormButton);
  KW_LAYOUT_MEMBER(engine::LabelTTF, registerNowLabel);
  KW_LAYOUT_MEMBER(TKLabelStyle, titleTextLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, buildNumberLabel_);
  KW_LAYOUT_MEMBER(engine::MenuItem, musicToggleButton);
  KW_LAYOUT_MEMBER(engine::MenuItem, registerNowButton);
  KW_LAYOUT_MEMBER(engine::MenuItem, registerInfoButton);
  KW_LAYOUT_MEMBER(engine::MenuItem, facebookNotificationButton);
  KW_LAYOUT_MEMBER(engine::LabelTTF, facebookShareLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, versionNumberLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, facebookButtonLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, feedBackButtonLabel);
  KW_LAYOUT_MEMBER(BubbleAnimatedMenu, infoButtonMenu);
  KW_LAYOUT_MEMBER(engine::MenuItem, soundEffectsToggleButton);
  KW_LAYOUT_MEMBER(engine::LabelTTF, changeFarmNameButtonLabel);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, languageSelectButton);

 private:
  // Takes the shared lock; false when it was taken already.
  bool lockButtons();
  void facebookConnectEnded();
  void shareSwitchIgnored(engine::Ref*) {}

  bool buttonsLocked = false;
  bool facebookConnectPending = false;
};
