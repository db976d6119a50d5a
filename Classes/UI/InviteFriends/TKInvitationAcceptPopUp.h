// TKInvitationAcceptPopUp: a popup with a six-character code field, accept and skip, tied to the
// tutorial: a call-out stands for step 48 until the first touch, and leaving (or acknowledging a
// success) starts step 30. Read from "TKInvitationAcceptPopUp.ccbi"; it sends the code with the
// invite request (tag 8) and tells the result in the general alert.
#pragma once

#include <string>

#include "Classes/UI/Common/TKAlertLayerDelegate.h"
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

class TKInvitationAcceptPopUp : public TKBasePopUp,
                                public engine::EditBoxDelegate,
                                public engine::SelectorResolver,
                                public TKAlertLayerDelegate,
                                public VGRequestHandlerDelegate,
                                public engine::MemberVariableAssigner {
 public:
  static constexpr int kTouchPriority = -132;
  static constexpr int kRequestTag = 8;
  static constexpr float kReEnableSeconds = 1.0f;
  static constexpr int kCallOutStep = 48;
  static constexpr int kLeaveStep = 30;

  // The popup read from its document and prepared, autoreleased; none when the document gives none.
  static TKInvitationAcceptPopUp* getInstance();
  static TKInvitationAcceptPopUp* create();
  ~TKInvitationAcceptPopUp() override;
  bool init() override;

  void acceptButtonPressed(engine::Ref* sender);
  void skipButtonPressed(engine::Ref* sender);
  void closeButtonPressed(engine::Ref* sender);
  void sendCallToServer();
  void enableButtons(float dt = 0);
  void displayTutorialStep();
  void showServerResponseMessage(float dt = 0);
  // Takes the popup off its parent; a request in flight is dropped.
  void removePopUp() override;

  // Only the first of concurrent touches does the tutorial work; every touch is claimed.
  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchMoved(engine::Touch*, engine::Event*) override {}
  void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;
  void registerWithTouchDispatcher() override;

  void editBoxReturn(engine::EditBox* editBox) override;
  void editBoxEditingDidEnd(engine::EditBox*) override {}
  void editBoxEditingDidBegin(engine::EditBox*) override {}
  // Accept is enabled exactly while the field holds six characters.
  void editBoxTextChanged(engine::EditBox* editBox, const std::string& text) override;

  void onAlertOkButtonPressed() override;
  void onAlertTickButtonPressed() override;

  void vgRequestSucess(VGRequestHandler* handler) override;
  void vgRequestFailed(VGRequestHandler* handler, unsigned int code) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  engine::EditBox* getCodeField() const { return codeField_.get(); }
  VGRequestHandler* getRequest() const { return request_.get(); }
  int getActiveTouches() const { return activeTouches_; }
  int getResultCode() const { return resultCode_; }
  const std::string& getFriendName() const { return friendName_; }

  // Laid-out members.
  engine::RefPtr<engine::Menu> buttonsMenu_;
  engine::RefPtr<engine::Sprite> calOutSp_;
  engine::RefPtr<engine::LabelTTF> descLabel_;
  engine::RefPtr<engine::MenuItem> skipButton_;
  engine::RefPtr<engine::LabelTTF> titleLabel_;
  engine::RefPtr<engine::LabelTTF> inviteLabel_;
  engine::RefPtr<engine::MenuItem> acceptButton_;
  engine::RefPtr<engine::Sprite> backgroundSprite_;
  engine::RefPtr<engine::Sprite> acceptInviteBg_;
  engine::RefPtr<engine::Sprite> inputFieldIcon_;
  engine::RefPtr<engine::LabelTTF> skipButtonLabel_;
  engine::RefPtr<engine::LabelTTF> acceptButtonLabel_;

 private:
  void createTextField();
  void setLabelFonts();
  void setAcceptEnabled(bool enabled);
  void setMenuEnabled(bool enabled);
  void dropRequest();
  void playLeaveStep();

  int activeTouches_ = 0;
  std::string friendName_;
  bool isBusy_ = false;
  engine::RefPtr<engine::EditBox> codeField_;
  int resultCode_ = 0;
  KWRef<VGRequestHandler> request_;
};
