// TKGuestLoginUI: the popup that turns a guest into a registered player. It shows the player's
// user name, takes an e-mail address and a password, checks both on the device and sends them to
// the social server as "me/email"; on success the social user gets the e-mail and is saved, the
// popup and the settings popup under it close and a confirmation alert shows the account. Read
// from "TKGuestLoginUI.ccbi". The password travels only to an https social server or a loopback
// one, and never reaches the log.
#pragma once

#include <string>

#include "Classes/Social/TKNetworkHandlerDelegate.h"
#include "Classes/UI/Common/TKLabelStyle.h"
#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/EditBoxDelegate.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Types.h"

class TKLabelStyle;
class TKNetworkHandler;

class TKGuestLoginUI : public TKLayoutPopUp, public engine::EditBoxDelegate, public TKNetworkHandlerDelegate {
 public:
  static constexpr int kTouchPriority = -132;
  static constexpr int kRequestTag = 1;
  static constexpr int kEmailMaxLength = 75;
  static constexpr int kPasswordMaxLength = 20;
  // The code of the error alert when the social server's address is neither https nor loopback.
  static constexpr unsigned int kUnsafeServerCode = 5;

  // The popup read from its document and prepared, autoreleased; none when the document gives none.
  static TKGuestLoginUI* getInstance();
  static TKGuestLoginUI* create();
  TKGuestLoginUI();
  ~TKGuestLoginUI() override;
  bool init() override;

  void createTextField();
  void setLabelFonts();

  // The e-mail rule: at least 4 characters, a letter first, a last at sign before the last dot,
  // something between them and after the dot. Null is rejected.
  static bool isValidEmailAddress(const char* text);
  static bool isCharacter(char ch);
  static bool isNumber(char ch);
  // Every user name is valid: the form sends the player's existing one.
  static bool isValidUserName(const std::string& text);
  // True for an "https" address or a plain "http" one whose host is a loopback address.
  static bool isSafeServerURL(const std::string& url);

  void sendCallToServer();
  void tkRequestSucess(TKNetworkHandler* request) override;
  void tkRequestFailed(TKNetworkHandler* request, unsigned int statusCode) override;
  void showRegistrationSuccessAlert(float dt = 0);
  void showErrorDialog(float dt = 0);

  void closeButtonClicked(engine::Ref* sender);
  void changeButtonClicked(engine::Ref* sender);
  // Drops the request in flight and takes the popup off its parent.
  void removePopUp() override;

  void editBoxEditingDidBegin(engine::EditBox*) override {}
  void editBoxEditingDidEnd(engine::EditBox*) override {}
  void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
  void editBoxReturn(engine::EditBox* editBox) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  engine::EditBox* getEmailBox() const { return emailBox.get(); }
  engine::EditBox* getPasswordBox() const { return passwordBox.get(); }
  bool isRequestInFlight() const { return request.get() != nullptr; }
  const std::string& getErrorText() const { return errorText; }

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Menu, loginMenu);
  KW_LAYOUT_MEMBER(TKLabelStyle, titleLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, msgLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, userNameLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, userNameText);
  KW_LAYOUT_MEMBER(engine::LabelTTF, emailLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, passwordLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, invalidEmailLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, invalidPassLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, invalidUserNameLabel);
  KW_LAYOUT_MEMBER(engine::MenuItemImage, tickButton_);
  KW_LAYOUT_MEMBER(engine::Sprite, bgSprite_);

 private:
  engine::RefPtr<engine::EditBox> makeBox(const engine::Point& position, const char* placeholderKey, int maxLength);
  void updateSendButton();
  // Sets the error text for the code and shows the error alert on the next frame.
  void failWith(unsigned int statusCode);
  void dropRequest();

  engine::Size boxSize{732, 52};
  engine::Point passwordPosition;
  engine::Point emailPosition;
  std::string errorText;
  engine::RefPtr<engine::EditBox> passwordBox;
  engine::RefPtr<engine::EditBox> emailBox;
  KWRef<TKNetworkHandler> request;
};
