// TKInvitationAcceptPopUp: the code field, the tutorial call-out and touches, and leaving.
#include "TKInvitationAcceptPopUp.h"

#include "Classes/Common/TKAssetNames.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "TKInviteRequest.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

namespace {

constexpr const char* kLayoutFile = "TKInvitationAcceptPopUp.ccbi";
constexpr float kFontSize = 30;
const engine::Size kFieldSize(330, 65);
// Added to the input icon's position: an icon at (100, 40) puts the field at (110, 40).
const engine::Point kFieldOffset(10, 0);

// May give none, so callers test the result and then act as if there were no tutorial.
TKTutorialManager* tutorial() { return TKGameState::sharedGameState()->getTutorialManager(); }

}  // namespace

TKInvitationAcceptPopUp::TKInvitationAcceptPopUp() : TKInviteCodeRequestPopUp(kRequestTag) {}

TKInvitationAcceptPopUp* TKInvitationAcceptPopUp::create() {
  return engine::createAutoreleased<TKInvitationAcceptPopUp>();
}

// The field is made first because setLabelFonts sets its font and skips a field that is not there.
// Accept starts disabled, as no code has been typed yet; editBoxTextChanged enables it.
TKInvitationAcceptPopUp* TKInvitationAcceptPopUp::getInstance() {
  TKInvitationAcceptPopUp* popUp = KWReadLayoutView<TKInvitationAcceptPopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  popUp->createTextField();
  popUp->setLabelFonts();
  popUp->displayTutorialStep();
  popUp->setAcceptEnabled(false);
  popUp->prepareLayout();
  return popUp;
}

void TKInvitationAcceptPopUp::createTextField() {
  // A second call keeps the field and whatever was typed in it.
  if (codeField_) return;
  const engine::Point icon = inputFieldIcon_ ? inputFieldIcon_->getPosition() : engine::Point(0, 0);
  addCodeField(kFieldSize, engine::Point(icon.x + kFieldOffset.x, icon.y + kFieldOffset.y), kFontSize, kFontSize,
               acceptInviteBg_.get());
  if (!codeField_) return;
  codeField_->setPlaceHolder(TKUtil::localisedText("INVITE_FRIENDS_ENTER_CODE_TEXT").c_str());
  TKTutorialManager* steps = tutorial();
  // Touchable at once when the call-out is done or there is no tutorial; otherwise ccTouchBegan
  // unlocks it.
  codeField_->setTouchEnabled(!steps || steps->isDone(kCallOutStep));
}

void TKInvitationAcceptPopUp::setLabelFonts() {
  if (codeField_) codeField_->setFontName(TKAsset::kGameFont);
  TKNodeText::setLocalisedText(descLabel_.get(), "INVITE_FRIENDS_INFO_LABEL_TEXT");
  TKNodeText::setLocalisedText(titleLabel_.get(), "INVITE_CODE_TITLE_TEXT");
  TKNodeText::setLocalisedText(inviteLabel_.get(), "INVITE_FRIENDS_ACCEPT_INVITE_TEXT");
  TKNodeText::setLocalisedText(skipButtonLabel_.get(), "INVITE_FRIENDS_SKIP_BUTTON_TEXT");
  TKNodeText::setLocalisedText(acceptButtonLabel_.get(), "INVITE_FRIENDS_ACCEPT_BUTTON_TEXT");
}

void TKInvitationAcceptPopUp::displayTutorialStep() {
  TKTutorialManager* steps = tutorial();
  // Without a tutorial manager the call-out keeps the visibility the layout gave it.
  if (steps && calOutSp_) calOutSp_->setVisible(!steps->isDone(kCallOutStep));
}

// Does nothing once the step is done, so leaving by any route is free to call it.
void TKInvitationAcceptPopUp::playLeaveStep() {
  TKTutorialManager* steps = tutorial();
  if (steps && !steps->isDone(kLeaveStep)) steps->playTutorial(kLeaveStep);
}

bool TKInvitationAcceptPopUp::ccTouchBegan(engine::Touch*, engine::Event*) {
  // Counts fingers, so that only the first one acts on the tutorial. Returning true claims the
  // further ones too, and their ends are then counted down in ccTouchEnded.
  if (++activeTouches_ > 1) return true;
  if (TKTutorialManager* steps = tutorial()) {
    // Marking the step done, hiding the call-out and unlocking the field belong together: with the
    // step done, displayTutorialStep and createTextField come to the same state the next time the
    // popup opens.
    if (!steps->isDone(kCallOutStep)) steps->setDone(kCallOutStep);
    if (calOutSp_ && calOutSp_->isVisible()) calOutSp_->setVisible(false);
    if (codeField_) codeField_->setTouchEnabled(true);
  }
  return true;
}

void TKInvitationAcceptPopUp::ccTouchEnded(engine::Touch*, engine::Event*) {
  // Kept from going below 0; a negative count would let a second finger pass as the first.
  if (activeTouches_ > 0) --activeTouches_;
}

void TKInvitationAcceptPopUp::editBoxTextChanged(engine::EditBox*, const std::string& text) {
  enableAcceptForCode(text);
}

void TKInvitationAcceptPopUp::editBoxReturn(engine::EditBox* editBox) {
  // Return only logs the text and sends nothing; the code goes out through the accept button. A
  // missing edit box logs as empty text.
  KWLog::log("the text = %s", editBox ? editBox->getText() : "");
}

void TKInvitationAcceptPopUp::onAlertOkButtonPressed() {
  // Held because the removal below may drop the last reference, and playLeaveStep still runs on
  // this object.
  engine::RefPtr<TKInvitationAcceptPopUp> self = engine::RefPtr<TKInvitationAcceptPopUp>::retain(this);
  TKInviteCodeRequestPopUp::onAlertOkButtonPressed();
  // With any other result the popup stays open, so the player can change the code.
  if (resultCode_ != TKInviteRequest::kResultAdded) return;
  // The alert removes itself (the top popup) after this call; this popup goes by name, wherever
  // it stands on the stack.
  TKGameState::sharedGameState()->getPopUpManager()->removeShownPopUp(this);
  playLeaveStep();
}

void TKInvitationAcceptPopUp::closeButtonPressed(engine::Ref* sender) {
  // The base class's close may release the popup, and the leave step comes after it.
  engine::RefPtr<TKInvitationAcceptPopUp> self = engine::RefPtr<TKInvitationAcceptPopUp>::retain(this);
  TKInviteCodePopUp::closeButtonPressed(sender);
  playLeaveStep();
}

// Skipping is the same as closing, leave step included.
void TKInvitationAcceptPopUp::skipButtonPressed(engine::Ref* sender) { closeButtonPressed(sender); }

engine::SEL_MenuHandler TKInvitationAcceptPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                const char* selectorName) {
  // Selectors of other targets are left alone. acceptButtonPressed comes from the base class; the
  // other two are defined here.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"acceptButtonPressed:", ENGINE_MENU_SEL(TKInvitationAcceptPopUp::acceptButtonPressed)},
      {"skipButtonPressed:", ENGINE_MENU_SEL(TKInvitationAcceptPopUp::skipButtonPressed)},
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKInvitationAcceptPopUp::closeButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
