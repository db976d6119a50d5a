// TKInviteFriendsFarmPopUp: the code field, the accept step, the invite request's answers and
// the result alert.
#include "TKInviteFriendsFarmPopUp.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "TKInviteCodeField.h"
#include "TKInviteRequest.h"
#include "platform/engine/Director.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TouchDispatcher.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/network/VGRequestHandler.h"

namespace {

constexpr const char* kLayoutFile = "TKInviteFriendsFarmPopUp.ccbi";
constexpr float kFontSize = 26;
constexpr float kPlaceholderFontSize = 20;
const engine::Size kFieldSize(330, 65);
const engine::Point kFieldPosition(385, 220);

void setText(engine::LabelTTF* label, const std::string& text) {
  if (label) label->setString(text);
}

TKPopUpManager* popUpManager() { return TKGameState::sharedGameState()->getPopUpManager(); }

std::string ownInviteCode() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return user ? user->getUserInviteCode() : std::string();
}

}  // namespace

TKInviteFriendsFarmPopUp* TKInviteFriendsFarmPopUp::create() {
  return engine::createAutoreleased<TKInviteFriendsFarmPopUp>();
}

bool TKInviteFriendsFarmPopUp::init() { return TKBasePopUp::init(); }

// A request in flight never reaches a popup that is gone.
TKInviteFriendsFarmPopUp::~TKInviteFriendsFarmPopUp() {
  dropRequest();
  if (codeField_ && codeField_->getDelegate() == this) codeField_->setDelegate(nullptr);
}

TKInviteFriendsFarmPopUp* TKInviteFriendsFarmPopUp::getInstance() {
  TKInviteFriendsFarmPopUp* popUp = KWReadLayoutView<TKInviteFriendsFarmPopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  popUp->createTextField();
  popUp->setLabelTexts();
  popUp->setTouchEnabled(true);
  if (popUp->buttonsMenu_) popUp->buttonsMenu_->setHandlerPriority(kTouchPriority);
  if (popUp->backgroundSprite_) TKUtil::exactFitResolution(popUp->backgroundSprite_.get());
  return popUp;
}

void TKInviteFriendsFarmPopUp::createTextField() {
  if (codeField_) return;
  codeField_ = engine::RefPtr<engine::EditBox>::retain(TKInviteCodeField::create(
      kFieldSize, kFieldPosition, kFontSize, kPlaceholderFontSize, kTouchPriority, this));
  if (codeField_ && backgroundSprite_) backgroundSprite_->addChild(codeField_.get());
}

void TKInviteFriendsFarmPopUp::setLabelTexts() {
  setText(titleLabel_.get(), TKUtil::localisedText("INVITE_FRIENDS_TITLE_TEXT"));
  setText(acceptButtonLabel_.get(), TKUtil::localisedText("INVITE_FRIENDS_ACCEPT_BUTTON_TEXT"));
  setText(inviteCodeBodyTextLabel_.get(), TKUtil::localisedText("INVITE_FRIENDS_ACCEPT_INVITE_TEXT"));
  const std::string gameName = VGGameConfig::sharedInstance()->getLocalizedGameName(
      VGGameLoader::sharedInstance()->getCurrentLanguageCode());
  setText(inviteCodeDewfieldLabel_.get(),
          KWLocaleManager::formatText(TKUtil::localisedText("INVITE_FRIENDS_CODE_DEWFIELD_MESSAGE_TEXT"), {gameName}));
  if (codeField_) codeField_->setPlaceHolder(TKUtil::localisedText("INVITE_FRIENDS_ENTER_CODE_TEXT").c_str());
}

void TKInviteFriendsFarmPopUp::setAcceptEnabled(bool enabled) {
  if (acceptButton) acceptButton->setEnabled(enabled);
}

void TKInviteFriendsFarmPopUp::setMenuEnabled(bool enabled) {
  if (buttonsMenu_) buttonsMenu_->setEnabled(enabled);
}

void TKInviteFriendsFarmPopUp::dropRequest() {
  if (!requestHandler_) return;
  requestHandler_->invalidate();
  requestHandler_.reset();
}

void TKInviteFriendsFarmPopUp::closeButtonPressed(engine::Ref*) {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  popUpManager()->removeCurrentPopUp();
}

void TKInviteFriendsFarmPopUp::acceptButtonPressed(engine::Ref*) {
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
  unschedule(ENGINE_SCHEDULE_SEL(TKInviteFriendsFarmPopUp::enableButtons));
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKInviteFriendsFarmPopUp::enableButtons), kReEnableSeconds);
}

void TKInviteFriendsFarmPopUp::sendCallToServer() {
  dropRequest();
  isBusy_ = true;
  setMenuEnabled(false);
  const std::string code = codeField_ ? codeField_->getText() : std::string();
  requestHandler_ = TKInviteRequest::send(this, code, kRequestTag);
}

void TKInviteFriendsFarmPopUp::enableButtons(float) {
  isBusy_ = false;
  setMenuEnabled(true);
}

void TKInviteFriendsFarmPopUp::vgRequestSucess(VGRequestHandler* handler) {
  if (!handler || handler != requestHandler_.get()) return;
  engine::RefPtr<TKInviteFriendsFarmPopUp> self = engine::RefPtr<TKInviteFriendsFarmPopUp>::retain(this);
  KWRef<VGRequestHandler> keep = requestHandler_;
  isBusy_ = false;
  setMenuEnabled(true);
  setAcceptEnabled(false);
  if (codeField_) codeField_->setText("");
  // Any success is an added friend, with the name when the reply carries one.
  TKInviteRequest::successName(handler, kRequestTag, &inviterName_);
  resultCode_ = TKInviteRequest::kResultAdded;
  TKSocialManagerTwo::getSharedInstance()->requestServerForSocialUpdate();
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKInviteFriendsFarmPopUp::showServerResponseMessage), 0);
  requestHandler_.reset();
}

void TKInviteFriendsFarmPopUp::vgRequestFailed(VGRequestHandler* handler, unsigned int code) {
  if (!handler || handler != requestHandler_.get()) return;
  engine::RefPtr<TKInviteFriendsFarmPopUp> self = engine::RefPtr<TKInviteFriendsFarmPopUp>::retain(this);
  KWRef<VGRequestHandler> keep = requestHandler_;
  isBusy_ = false;
  setMenuEnabled(true);
  TKInviteRequest::failureName(handler, kRequestTag, &inviterName_);
  resultCode_ = static_cast<int>(code);
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKInviteFriendsFarmPopUp::showServerResponseMessage), 0);
  requestHandler_.reset();
}

void TKInviteFriendsFarmPopUp::showServerResponseMessage(float) {
  TKInviteRequest::showResult(resultCode_, inviterName_, this);
}

void TKInviteFriendsFarmPopUp::onAlertOkButtonPressed() {
  if (!codeField_) return;
  codeField_->setText("");
  setAcceptEnabled(false);
}

void TKInviteFriendsFarmPopUp::onAlertTickButtonPressed() { onAlertOkButtonPressed(); }

void TKInviteFriendsFarmPopUp::removePopUp() {
  dropRequest();
  removeFromParentAndCleanup(true);
}

void TKInviteFriendsFarmPopUp::editBoxReturn(engine::EditBox* editBox) {
  setAcceptEnabled(editBox && std::string(editBox->getText()).size() == TKInviteRequest::kCodeLength);
}

bool TKInviteFriendsFarmPopUp::ccTouchBegan(engine::Touch*, engine::Event*) { return true; }

void TKInviteFriendsFarmPopUp::registerWithTouchDispatcher() {
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

engine::SEL_MenuHandler TKInviteFriendsFarmPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                 const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKInviteFriendsFarmPopUp::closeButtonPressed)},
      {"acceptButtonPressed:", ENGINE_MENU_SEL(TKInviteFriendsFarmPopUp::acceptButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}

engine::SEL_CCControlHandler TKInviteFriendsFarmPopUp::onResolveCCBCCControlSelector(engine::Ref*, const char*) {
  return nullptr;
}

bool TKInviteFriendsFarmPopUp::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this) return false;
  return KW_BIND_LAYOUT_MEMBER(name, "buttonsMenu_", node, buttonsMenu_) ||
         KW_BIND_LAYOUT_MEMBER(name, "titleLabel_", node, titleLabel_) ||
         KW_BIND_LAYOUT_MEMBER(name, "acceptButton", node, acceptButton) ||
         KW_BIND_LAYOUT_MEMBER(name, "backgroundSprite_", node, backgroundSprite_) ||
         KW_BIND_LAYOUT_MEMBER(name, "acceptButtonLabel_", node, acceptButtonLabel_) ||
         KW_BIND_LAYOUT_MEMBER(name, "inviteCodeBodyTextLabel_", node, inviteCodeBodyTextLabel_) ||
         KW_BIND_LAYOUT_MEMBER(name, "inviteCodeDewfieldLabel_", node, inviteCodeDewfieldLabel_);
}
