// TKInvitationAcceptPopUp: the code field, the tutorial call-out and touches, the accept step,
// the invite request's answers and the result alert.
#include "TKInvitationAcceptPopUp.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "TKInviteCodeField.h"
#include "TKInviteRequest.h"
#include "platform/engine/Director.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TouchDispatcher.h"
#include "virtual_goods/network/VGRequestHandler.h"

namespace {

constexpr const char* kLayoutFile = "TKInvitationAcceptPopUp.ccbi";
constexpr const char* kFontName = "Arial Rounded MT Bold.ttf";
constexpr float kFontSize = 30;
const engine::Size kFieldSize(330, 65);
const engine::Point kFieldOffset(10, 0);

void setText(engine::LabelTTF* label, const std::string& text) {
  if (label) label->setString(text);
}

TKPopUpManager* popUpManager() { return TKGameState::sharedGameState()->getPopUpManager(); }
TKTutorialManager* tutorial() { return TKGameState::sharedGameState()->getTutorialManager(); }

std::string ownInviteCode() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return user ? user->getUserInviteCode() : std::string();
}

}  // namespace

TKInvitationAcceptPopUp* TKInvitationAcceptPopUp::create() {
  return engine::createAutoreleased<TKInvitationAcceptPopUp>();
}

bool TKInvitationAcceptPopUp::init() { return TKBasePopUp::init(); }

// A request in flight never reaches a popup that is gone.
TKInvitationAcceptPopUp::~TKInvitationAcceptPopUp() {
  dropRequest();
  if (codeField_ && codeField_->getDelegate() == this) codeField_->setDelegate(nullptr);
}

TKInvitationAcceptPopUp* TKInvitationAcceptPopUp::getInstance() {
  TKInvitationAcceptPopUp* popUp = KWReadLayoutView<TKInvitationAcceptPopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  popUp->createTextField();
  popUp->setLabelFonts();
  popUp->setTouchEnabled(true);
  popUp->displayTutorialStep();
  popUp->setAcceptEnabled(false);
  if (popUp->buttonsMenu_) popUp->buttonsMenu_->setHandlerPriority(kTouchPriority);
  if (popUp->backgroundSprite_) TKUtil::exactFitResolution(popUp->backgroundSprite_.get());
  return popUp;
}

void TKInvitationAcceptPopUp::createTextField() {
  if (codeField_) return;
  const engine::Point icon = inputFieldIcon_ ? inputFieldIcon_->getPosition() : engine::Point(0, 0);
  codeField_ = engine::RefPtr<engine::EditBox>::retain(TKInviteCodeField::create(
      kFieldSize, engine::Point(icon.x + kFieldOffset.x, icon.y + kFieldOffset.y), kFontSize, kFontSize, kTouchPriority,
      this));
  if (!codeField_) return;
  codeField_->setPlaceHolder(TKUtil::localisedText("INVITE_FRIENDS_ENTER_CODE_TEXT").c_str());
  TKTutorialManager* steps = tutorial();
  codeField_->setTouchEnabled(!steps || steps->isDone(kCallOutStep));
  if (acceptInviteBg_) acceptInviteBg_->addChild(codeField_.get());
}

void TKInvitationAcceptPopUp::setLabelFonts() {
  if (codeField_) codeField_->setFontName(kFontName);
  setText(descLabel_.get(), TKUtil::localisedText("INVITE_FRIENDS_INFO_LABEL_TEXT"));
  setText(titleLabel_.get(), TKUtil::localisedText("INVITE_CODE_TITLE_TEXT"));
  setText(inviteLabel_.get(), TKUtil::localisedText("INVITE_FRIENDS_ACCEPT_INVITE_TEXT"));
  setText(skipButtonLabel_.get(), TKUtil::localisedText("INVITE_FRIENDS_SKIP_BUTTON_TEXT"));
  setText(acceptButtonLabel_.get(), TKUtil::localisedText("INVITE_FRIENDS_ACCEPT_BUTTON_TEXT"));
}

void TKInvitationAcceptPopUp::displayTutorialStep() {
  TKTutorialManager* steps = tutorial();
  if (steps && calOutSp_) calOutSp_->setVisible(!steps->isDone(kCallOutStep));
}

void TKInvitationAcceptPopUp::setAcceptEnabled(bool enabled) {
  if (acceptButton_) acceptButton_->setEnabled(enabled);
}

void TKInvitationAcceptPopUp::setMenuEnabled(bool enabled) {
  if (buttonsMenu_) buttonsMenu_->setEnabled(enabled);
}

void TKInvitationAcceptPopUp::dropRequest() {
  if (!request_) return;
  request_->invalidate();
  request_.reset();
}

void TKInvitationAcceptPopUp::playLeaveStep() {
  TKTutorialManager* steps = tutorial();
  if (steps && !steps->isDone(kLeaveStep)) steps->playTutorial(kLeaveStep);
}

bool TKInvitationAcceptPopUp::ccTouchBegan(engine::Touch*, engine::Event*) {
  if (++activeTouches_ > 1) return true;
  if (TKTutorialManager* steps = tutorial()) {
    if (!steps->isDone(kCallOutStep)) steps->setDone(kCallOutStep);
    if (calOutSp_ && calOutSp_->isVisible()) calOutSp_->setVisible(false);
    if (codeField_) codeField_->setTouchEnabled(true);
  }
  return true;
}

void TKInvitationAcceptPopUp::ccTouchEnded(engine::Touch*, engine::Event*) {
  if (activeTouches_ > 0) --activeTouches_;
}

void TKInvitationAcceptPopUp::ccTouchCancelled(engine::Touch*, engine::Event*) {
  if (activeTouches_ > 0) --activeTouches_;
}

void TKInvitationAcceptPopUp::registerWithTouchDispatcher() {
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void TKInvitationAcceptPopUp::editBoxTextChanged(engine::EditBox*, const std::string& text) {
  setAcceptEnabled(text.size() == TKInviteRequest::kCodeLength);
}

void TKInvitationAcceptPopUp::editBoxReturn(engine::EditBox* editBox) {
  KWLog::log("the text = %s", editBox ? editBox->getText() : "");
}

void TKInvitationAcceptPopUp::acceptButtonPressed(engine::Ref*) {
  if (isBusy_ || !codeField_) return;
  const std::string code = codeField_->getText();
  if (code.empty()) return;
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  if (code.size() != TKInviteRequest::kCodeLength) return;
  if (code == ownInviteCode()) {
    resultCode_ = TKInviteRequest::kResultInvalid;
    showServerResponseMessage();
    setAcceptEnabled(false);
    return;
  }
  sendCallToServer();
  unschedule(ENGINE_SCHEDULE_SEL(TKInvitationAcceptPopUp::enableButtons));
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKInvitationAcceptPopUp::enableButtons), kReEnableSeconds);
}

void TKInvitationAcceptPopUp::sendCallToServer() {
  dropRequest();
  isBusy_ = true;
  setMenuEnabled(false);
  request_ = TKInviteRequest::send(this, codeField_ ? codeField_->getText() : "", kRequestTag);
}

void TKInvitationAcceptPopUp::enableButtons(float) {
  isBusy_ = false;
  setMenuEnabled(true);
}

void TKInvitationAcceptPopUp::vgRequestSucess(VGRequestHandler* handler) {
  if (!handler || handler != request_.get()) return;
  engine::RefPtr<TKInvitationAcceptPopUp> self = engine::RefPtr<TKInvitationAcceptPopUp>::retain(this);
  KWRef<VGRequestHandler> keep = request_;
  isBusy_ = false;
  setMenuEnabled(true);
  TKInviteRequest::successName(handler, kRequestTag, &friendName_);
  resultCode_ = TKInviteRequest::kResultAdded;
  TKSocialManagerTwo::getSharedInstance()->requestServerForSocialUpdate();
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKInvitationAcceptPopUp::showServerResponseMessage), 0);
  request_.reset();
}

void TKInvitationAcceptPopUp::vgRequestFailed(VGRequestHandler* handler, unsigned int code) {
  if (!handler || handler != request_.get()) return;
  engine::RefPtr<TKInvitationAcceptPopUp> self = engine::RefPtr<TKInvitationAcceptPopUp>::retain(this);
  KWRef<VGRequestHandler> keep = request_;
  isBusy_ = false;
  setMenuEnabled(true);
  TKInviteRequest::failureName(handler, kRequestTag, &friendName_);
  resultCode_ = static_cast<int>(code);
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKInvitationAcceptPopUp::showServerResponseMessage), 0);
  request_.reset();
}

void TKInvitationAcceptPopUp::showServerResponseMessage(float) {
  TKInviteRequest::showResult(resultCode_, friendName_, this);
}

void TKInvitationAcceptPopUp::onAlertOkButtonPressed() {
  engine::RefPtr<TKInvitationAcceptPopUp> self = engine::RefPtr<TKInvitationAcceptPopUp>::retain(this);
  if (codeField_) {
    codeField_->setText("");
    setAcceptEnabled(false);
  }
  if (resultCode_ != TKInviteRequest::kResultAdded) return;
  // The alert removes itself (the top popup) after this call; this popup goes by name, wherever
  // it stands on the stack.
  popUpManager()->removeShownPopUp(this);
  playLeaveStep();
}

void TKInvitationAcceptPopUp::onAlertTickButtonPressed() { onAlertOkButtonPressed(); }

void TKInvitationAcceptPopUp::closeButtonPressed(engine::Ref*) {
  engine::RefPtr<TKInvitationAcceptPopUp> self = engine::RefPtr<TKInvitationAcceptPopUp>::retain(this);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  popUpManager()->removeCurrentPopUp();
  playLeaveStep();
}

void TKInvitationAcceptPopUp::skipButtonPressed(engine::Ref* sender) { closeButtonPressed(sender); }

void TKInvitationAcceptPopUp::removePopUp() {
  dropRequest();
  removeFromParentAndCleanup(true);
}

engine::SEL_MenuHandler TKInvitationAcceptPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"acceptButtonPressed:", ENGINE_MENU_SEL(TKInvitationAcceptPopUp::acceptButtonPressed)},
      {"skipButtonPressed:", ENGINE_MENU_SEL(TKInvitationAcceptPopUp::skipButtonPressed)},
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKInvitationAcceptPopUp::closeButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}

engine::SEL_CCControlHandler TKInvitationAcceptPopUp::onResolveCCBCCControlSelector(engine::Ref*, const char*) {
  return nullptr;
}

bool TKInvitationAcceptPopUp::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this) return false;
  return KW_BIND_LAYOUT_MEMBER(name, "buttonsMenu_", node, buttonsMenu_) ||
         KW_BIND_LAYOUT_MEMBER(name, "calOutSp_", node, calOutSp_) ||
         KW_BIND_LAYOUT_MEMBER(name, "descLabel_", node, descLabel_) ||
         KW_BIND_LAYOUT_MEMBER(name, "skipButton_", node, skipButton_) ||
         KW_BIND_LAYOUT_MEMBER(name, "titleLabel_", node, titleLabel_) ||
         KW_BIND_LAYOUT_MEMBER(name, "inviteLabel_", node, inviteLabel_) ||
         KW_BIND_LAYOUT_MEMBER(name, "acceptButton_", node, acceptButton_) ||
         KW_BIND_LAYOUT_MEMBER(name, "backgroundSprite_", node, backgroundSprite_) ||
         KW_BIND_LAYOUT_MEMBER(name, "acceptInviteBg_", node, acceptInviteBg_) ||
         KW_BIND_LAYOUT_MEMBER(name, "inputFieldIcon_", node, inputFieldIcon_) ||
         KW_BIND_LAYOUT_MEMBER(name, "skipButtonLabel_", node, skipButtonLabel_) ||
         KW_BIND_LAYOUT_MEMBER(name, "acceptButtonLabel_", node, acceptButtonLabel_);
}
