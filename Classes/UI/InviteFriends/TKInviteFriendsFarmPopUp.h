// TKInviteFriendsFarmPopUp: the popup in which the player types a friend's six-character invite
// code. Read from "TKInviteFriendsFarmPopUp.ccbi"; it sends the code with the invite request
// (tag 1) and tells the result in the general alert, whose button empties the field.
#pragma once

#include <string>

#include "Classes/UI/Common/TKAlertLayerDelegate.h"
#include "Classes/UI/Common/TKInviteFriendsAlertPopupDelegate.h"
#include "Classes/UI/PopUpFramework/TKBasePopUp.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/EditBoxDelegate.h"
#include "platform/engine/MemberVariableAssigner.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "virtual_goods/network/VGRequestHandlerDelegate.h"

class VGRequestHandler;

namespace engine {
class EditBox;
class LabelTTF;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

// One implementation of onAlertOkButtonPressed and onAlertTickButtonPressed serves both alerts.
class TKInviteFriendsFarmPopUp : public TKBasePopUp,
                                 public engine::EditBoxDelegate,
                                 public engine::SelectorResolver,
                                 public TKAlertLayerDelegate,
                                 public TKInviteFriendsAlertPopupDelegate,
                                 public VGRequestHandlerDelegate,
                                 public engine::MemberVariableAssigner {
 public:
  static constexpr int kTouchPriority = -132;
  static constexpr int kRequestTag = 1;
  static constexpr float kReEnableSeconds = 1.0f;

  // The popup read from its document and prepared, autoreleased; none when the document gives none.
  static TKInviteFriendsFarmPopUp* getInstance();
  static TKInviteFriendsFarmPopUp* create();
  ~TKInviteFriendsFarmPopUp() override;
  bool init() override;

  void closeButtonPressed(engine::Ref* sender);
  void acceptButtonPressed(engine::Ref* sender);
  void sendCallToServer();
  void enableButtons(float dt = 0);
  void showServerResponseMessage(float dt = 0);
  // Takes the popup off its parent; a request in flight is dropped.
  void removePopUp() override;

  // Claims every touch; its moves and end do nothing.
  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void registerWithTouchDispatcher() override;

  // The return key enables accept for exactly six bytes of text.
  void editBoxReturn(engine::EditBox* editBox) override;

  void onAlertOkButtonPressed() override;
  void onAlertTickButtonPressed() override;

  void vgRequestSucess(VGRequestHandler* handler) override;
  void vgRequestFailed(VGRequestHandler* handler, unsigned int code) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  engine::EditBox* getCodeField() const { return codeField_.get(); }
  VGRequestHandler* getRequest() const { return requestHandler_.get(); }
  bool isBusy() const { return isBusy_; }
  int getResultCode() const { return resultCode_; }
  const std::string& getInviterName() const { return inviterName_; }

  // Laid-out members.
  engine::RefPtr<engine::Menu> buttonsMenu_;
  engine::RefPtr<engine::LabelTTF> titleLabel_;
  engine::RefPtr<engine::MenuItem> acceptButton;
  engine::RefPtr<engine::Sprite> backgroundSprite_;
  engine::RefPtr<engine::LabelTTF> acceptButtonLabel_;
  engine::RefPtr<engine::LabelTTF> inviteCodeBodyTextLabel_;
  engine::RefPtr<engine::LabelTTF> inviteCodeDewfieldLabel_;

 private:
  void createTextField();
  void setLabelTexts();
  void setAcceptEnabled(bool enabled);
  void setMenuEnabled(bool enabled);
  void dropRequest();

  std::string inviterName_;
  bool isBusy_ = false;
  engine::RefPtr<engine::EditBox> codeField_;
  int resultCode_ = 0;
  KWRef<VGRequestHandler> requestHandler_;
};
