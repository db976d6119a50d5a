// TKInviteCodeRequestPopUp: the accept step, the invite request's answers and the result alert.
#include "TKInviteCodeRequestPopUp.h"

#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/Sound/SoundManager.h"
#include "TKInviteRequest.h"
#include "platform/engine/EditBox.h"
#include "virtual_goods/network/VGRequestHandler.h"

namespace {

// Checks a typed invite code, posts it and turns the answer into an alert. An accepted press leads
// to sendCallToServer, which locks the menu and keeps the handler in request_; the handler's
// callback stores a result code and a name, and the scheduler then shows the alert. Callbacks are
// matched against request_, so an answer from a replaced or dropped request is ignored. The
// player's own code is refused here with no request.
std::string ownInviteCode() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return user ? user->getUserInviteCode() : std::string();
}

}  // namespace

TKInviteCodeRequestPopUp::TKInviteCodeRequestPopUp(int requestTag) : requestTag_(requestTag) {}

TKInviteCodeRequestPopUp::~TKInviteCodeRequestPopUp() { dropRequest(); }

void TKInviteCodeRequestPopUp::dropRequest() {
  if (!request_) return;
  // The handler was given this popup as its delegate, so it is invalidated before the reference is
  // let go; a reset alone would not withdraw the popup.
  request_->invalidate();
  request_.reset();
}

void TKInviteCodeRequestPopUp::acceptButtonPressed(engine::Ref*) {
  if (isBusy_ || !codeField_) return;
  const std::string code = codeField_->getText();
  if (code.empty()) return;
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  // size() counts bytes: six ASCII characters pass, while six characters of two bytes each count
  // as 12 and are turned away.
  if (code.size() != TKInviteRequest::kCodeLength) return;
  if (code == ownInviteCode()) {
    resultCode_ = TKInviteRequest::kResultInvalid;
    showServerResponseMessage();
    setAcceptEnabled(false);
    return;
  }
  sendCallToServer();
  // A timer left by an earlier press is cleared so that the full second counts from this one. The
  // lock ends then even without an answer, and a further press replaces the pending request.
  unschedule(ENGINE_SCHEDULE_SEL(TKInviteCodeRequestPopUp::enableButtons));
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKInviteCodeRequestPopUp::enableButtons), kReEnableSeconds);
}

void TKInviteCodeRequestPopUp::sendCallToServer() {
  dropRequest();
  isBusy_ = true;
  setMenuEnabled(false);
  const std::string code = codeField_ ? codeField_->getText() : std::string();
  request_ = TKInviteRequest::send(this, code, requestTag_);
}

void TKInviteCodeRequestPopUp::enableButtons(float) {
  isBusy_ = false;
  setMenuEnabled(true);
}

void TKInviteCodeRequestPopUp::vgRequestSucess(VGRequestHandler* handler) {
  if (!handler || handler != request_.get()) return;
  // Popup and handler are both held until the callback ends, because the steps below call out to
  // other code and finishRequest resets request_.
  engine::RefPtr<TKInviteCodeRequestPopUp> self = engine::RefPtr<TKInviteCodeRequestPopUp>::retain(this);
  KWRef<VGRequestHandler> keep = request_;
  onInviteAdded();
  // Any success is an added friend, with the name when the reply carries one.
  TKInviteRequest::successName(handler, requestTag_, &friendName_);
  TKSocialManagerTwo::getSharedInstance()->requestServerForSocialUpdate();
  finishRequest(TKInviteRequest::kResultAdded);
}

void TKInviteCodeRequestPopUp::vgRequestFailed(VGRequestHandler* handler, unsigned int code) {
  if (!handler || handler != request_.get()) return;
  engine::RefPtr<TKInviteCodeRequestPopUp> self = engine::RefPtr<TKInviteCodeRequestPopUp>::retain(this);
  KWRef<VGRequestHandler> keep = request_;
  TKInviteRequest::failureName(handler, requestTag_, &friendName_);
  // The status becomes the result as it is: 1019 selects the invalid-code text, and a value
  // outside the table selects the not-responding text.
  finishRequest(static_cast<int>(code));
}

void TKInviteCodeRequestPopUp::finishRequest(int result) {
  isBusy_ = false;
  setMenuEnabled(true);
  resultCode_ = result;
  // The alert is shown from the scheduler, not inside the handler's callback; resultCode_ and
  // friendName_ carry the answer across.
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKInviteCodeRequestPopUp::showServerResponseMessage), 0);
  request_.reset();
}

void TKInviteCodeRequestPopUp::showServerResponseMessage(float) {
  TKInviteRequest::showResult(resultCode_, friendName_, this);
}

void TKInviteCodeRequestPopUp::onAlertOkButtonPressed() {
  if (!codeField_) return;
  codeField_->setText("");
  setAcceptEnabled(false);
}

void TKInviteCodeRequestPopUp::removePopUp() {
  dropRequest();
  removeFromParentAndCleanup(true);
}
