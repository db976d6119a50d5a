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
#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "services/tessera/TesseraWrapperDelegate.h"

class TKLabelStyle;

class TKSettingLayer : public TKLayoutPopUp,
                       public BubbleAnimatedMenuTouchDelegate,
                       public TKSocialManagerDelegate,
                       public TesseraWrapperDelegate {
 public:
  static constexpr int kTouchPriority = -132;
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
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Laid-out members.
  engine::RefPtr<engine::Menu> buttonsMenu;
  engine::RefPtr<engine::Sprite> backgroundSp_;
  engine::RefPtr<engine::MenuItem> aboutUsButton;
  engine::RefPtr<engine::MenuItem> changeFarmName;
  engine::RefPtr<engine::MenuItem> facebookButton;
  engine::RefPtr<engine::LabelTTF> helpButtonLabel;
  engine::RefPtr<engine::MenuItem> changeFormButton;
  engine::RefPtr<engine::LabelTTF> registerNowLabel;
  engine::RefPtr<TKLabelStyle> titleTextLabel;
  engine::RefPtr<engine::LabelTTF> buildNumberLabel_;
  engine::RefPtr<engine::MenuItem> musicToggleButton;
  engine::RefPtr<engine::MenuItem> registerNowButton;
  engine::RefPtr<engine::MenuItem> registerInfoButton;
  engine::RefPtr<engine::MenuItem> facebookNotificationButton;
  engine::RefPtr<engine::LabelTTF> facebookShareLabel;
  engine::RefPtr<engine::LabelTTF> versionNumberLabel_;
  engine::RefPtr<engine::LabelTTF> facebookButtonLabel;
  engine::RefPtr<engine::LabelTTF> feedBackButtonLabel;
  engine::RefPtr<BubbleAnimatedMenu> infoButtonMenu;
  engine::RefPtr<engine::MenuItem> soundEffectsToggleButton;
  engine::RefPtr<engine::LabelTTF> changeFarmNameButtonLabel;
  engine::RefPtr<engine::MenuItemImage> languageSelectButton;

 private:
  // Takes the shared lock; false when it was taken already.
  bool lockButtons();
  void facebookConnectEnded();
  void shareSwitchIgnored(engine::Ref*) {}

  bool buttonsLocked = false;
  bool facebookConnectPending = false;
};
