// TKInviteCodeFriendsPopUp: the code field, the referral chain with its busy indicator, the
// game server's "multiple_invite" and the alerts of each outcome.
#include "TKInviteCodeFriendsPopUp.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/Common/TKInviteFriendsAlertPopup.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/LoadingUI/KWIndicatorView.h"
#include "platform/engine/Dictionary.h"
#include "platform/engine/Director.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/String.h"
#include "services/tessera/TesseraFriendCodeManager.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/network/VGRequestHandler.h"
#include "virtual_goods/network/VGResponse.h"

namespace {

// Carries a typed code through the partner's replies to the game server and closes the attempt
// with an alert. webResponseSuccess() serves two different replies, told apart by isUserDataStep_,
// and onCompletion() hands the member list to sendMultipleInvite(). Attempts that stop before the
// game server end in endAttempt(); the game server's answers are shown a frame later by
// showSuccessMessage() or showFailureMessage(). isBusy_ keeps a second attempt from starting
// meanwhile, and dropSteps() clears up whatever is pending on removal and on destruction.
constexpr const char* kLayoutFile = "TKInviteCodeFriendsPopUp.ccbi";
constexpr float kFontSize = 26;
constexpr float kPlaceholderFontSize = 20;
const engine::Size kFieldSize(330, 65);
const engine::Point kFieldPosition(385, 220);

constexpr const char* kErrorTitleKey = "ERROR_TEXT";
constexpr const char* kNotRespondingKey = "SERVER_IS_NOT_RESPONDING_MSG";
constexpr const char* kSuccessTitleKey = "INVITE_FRIENDS_CODE_SUCCESS_TITLE_TEXT";
constexpr const char* kSuccessMessageKey = "INVITE_FRIENDS_CODE_SUCCESS_MESSAGE_TEXT";

// The alert after a failed partner web step, by status; any other status gets the last row.
struct FailureTexts {
  int status;
  const char* titleKey;
  const char* messageKey;
};
// The search takes the first matching row and falls back to the last, so a row for a new status
// belongs above the last one.
constexpr FailureTexts kFailureTexts[] = {
    {TKInviteCodeFriendsPopUp::kStatusNotFound, "INVITE_FRIENDS_CODE_FAILED_TITLE_TEXT",
     "INVITE_FRIENDS_CODE_FAILED_MESSAGE_TEXT"},
    {TKInviteCodeFriendsPopUp::kStatusDuplicate, "INVITE_FRIENDS_CODE_DUPLICATE_TITLE_TEXT",
     "INVITE_FRIENDS_CODE_DUPLICATE_MESSAGE_TEXT"},
    {0, kErrorTitleKey, kNotRespondingKey},
};

const FailureTexts& failureTexts(int status) {
  for (const FailureTexts& row : kFailureTexts)
    if (row.status == status) return row;
  // With three rows the index is 3 - 1 = 2: status 409 has returned its own row by now, while 500
  // matches none and gets the error texts here.
  return kFailureTexts[sizeof kFailureTexts / sizeof kFailureTexts[0] - 1];
}

// An alert text: the key's text with one empty argument, so a "%s" in it comes out empty.
std::string alertText(const char* key) { return KWLocaleManager::formatText(TKUtil::localisedText(key), {""}); }

// Without a user the id is empty rather than a null access.
std::string userId() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return user ? user->getUserId() : std::string();
}

// The reply read as a JSON array; none for any other text (an object too).
KWRef<KWArray> jsonArray(const std::string& text) {
  const size_t start = text.find_first_not_of(" \t\r\n");
  // Text of blanks alone gives npos, which must be tested before it is used as an index. " [1]"
  // starts at 1 with a bracket and is parsed; "{}" is turned away.
  if (start == std::string::npos || text[start] != '[') return KWRef<KWArray>();
  return KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(text));
}

void addText(engine::Dictionary* dictionary, const char* key, const std::string& value) {
  dictionary->setObject(engine::String::create(value), key);
}

}  // namespace

TKInviteCodeFriendsPopUp* TKInviteCodeFriendsPopUp::create() {
  return engine::createAutoreleased<TKInviteCodeFriendsPopUp>();
}

TKInviteCodeFriendsPopUp::TKInviteCodeFriendsPopUp() = default;

// A step in flight never reaches a popup that is gone, and the post it stopped goes on.
TKInviteCodeFriendsPopUp::~TKInviteCodeFriendsPopUp() { dropSteps(); }

TKInviteCodeFriendsPopUp* TKInviteCodeFriendsPopUp::getInstance() {
  TKInviteCodeFriendsPopUp* popUp = KWReadLayoutView<TKInviteCodeFriendsPopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  // The field has to exist before setLabelTexts(), which gives it the placeholder only if it is
  // there. As a child of the background sprite, it is placed in that sprite's coordinates.
  popUp->addCodeField(kFieldSize, kFieldPosition, kFontSize, kPlaceholderFontSize, popUp->backgroundSprite_.get());
  popUp->setLabelTexts();
  popUp->prepareLayout();
  return popUp;
}

void TKInviteCodeFriendsPopUp::setLabelTexts() {
  TKNodeText::setLocalisedText(titleLabel_.get(), "INVITE_FRIENDS_TITLE_TEXT");
  TKNodeText::setLocalisedText(acceptButtonLabel_.get(), "INVITE_FRIENDS_ENTER_BUTTON_TEXT");
  TKNodeText::setText(inviteCodeBodyTextLabel_.get(),
          KWLocaleManager::formatText(TKUtil::localisedText("INVITE_FRIENDS_CODE_BODY_TEXT"),
                                      {VGGameConfig::sharedInstance()->getGameName()}));
  if (codeField_) codeField_->setPlaceHolder(TKUtil::localisedText("INVITE_FRIENDS_ENTER_INVITE_CODE_TEXT").c_str());
}

// Busy switches the whole menu, not the accept item, so the item's own enabled state from the
// length check survives an attempt.
void TKInviteCodeFriendsPopUp::setBusy(bool busy) {
  isBusy_ = busy;
  setMenuEnabled(!busy);
}

// ---- the busy indicator ----

void TKInviteCodeFriendsPopUp::showIndicator() {
  // Several steps call this in a row, so an indicator already held is used again.
  if (!indicatorView_) indicatorView_ = engine::RefPtr<KWIndicatorView>::retain(KWIndicatorView::getInstance());
  if (!indicatorView_) {
    KWLog::log("\n LOG: TKInviteCodeFriendsPopUp:: no busy indicator to show");
    return;
  }
  // Adding a node that already has a parent is an error in the engine, hence the test. With no
  // control layer the indicator stays without a parent.
  if (!indicatorView_->getParent()) {
    if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->addChild(indicatorView_.get(), kZOrderIndicator);
  }
  indicatorView_->setTag(kPopUpTagBusyIndicator);
  indicatorView_->show(false);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // Half of each side centres it: a 960 by 640 window gives (480, 320).
  indicatorView_->setIndicatorPosition(engine::Point(window.width / 2, window.height / 2));
}

void TKInviteCodeFriendsPopUp::hideIndicator() {
  if (!indicatorView_) return;
  // The member is emptied before dismiss() runs, so a call back into this popup finds no
  // indicator, and the local reference keeps the view alive until dismiss() returns.
  engine::RefPtr<KWIndicatorView> indicator = std::move(indicatorView_);
  indicatorView_.reset();
  indicator->dismiss();
}

void TKInviteCodeFriendsPopUp::dropSteps() {
  // The handler is invalidated while it is still held, then let go. With nothing in flight the
  // tests skip this, so running once from removePopUp() and again from the destructor does no
  // harm.
  if (requestHandler_) {
    requestHandler_->invalidate();
    requestHandler_.reset();
  }
  friendCodeManager_.reset();
  TesseraX::delegateDestroyed(this);
  hideIndicator();
  postingHold_.release();
}

// ---- the chain ----

void TKInviteCodeFriendsPopUp::acceptButtonPressed(engine::Ref*) {
  // The busy test matters beyond the disabled menu: a second start would replace the manager of
  // the step in flight.
  if (isBusy_ || !codeField_) return;
  const std::string code = codeField_->getText();
  if (code.empty()) return;
  initWithGlitterpopFriendCode(code);
}

void TKInviteCodeFriendsPopUp::initWithGlitterpopFriendCode(const std::string& code) {
  setBusy(true);
  enteredCode_ = code;
  // A new attempt must clear this, since an earlier one may have left it true and the referral
  // reply would then be read as user data.
  isUserDataStep_ = false;
  engine::Dictionary* parameters = engine::Dictionary::create();
  addText(parameters, "referral_code", code);
  addText(parameters, "app_id", kPartnerAppId);
  showIndicator();
  friendCodeManager_ = engine::RefPtr<TesseraFriendCodeManager>::adopt(new TesseraFriendCodeManager());
  friendCodeManager_->sendInitialAuthentication(this, parameters, std::string(kPartnerApiHost) + kReferralPath);
}

void TKInviteCodeFriendsPopUp::webResponseSuccess(const std::string& reply, int) {
  // Ending a step can release the popup's other owners, so this reference keeps it alive until the
  // method returns.
  engine::RefPtr<TKInviteCodeFriendsPopUp> self = engine::RefPtr<TKInviteCodeFriendsPopUp>::retain(this);
  friendCodeManager_.reset();
  // The referral reply is an object whose friend_code starts the next step; the user-data reply is
  // an array. The flag was set before each request went out.
  if (!isUserDataStep_) {
    KWRef<KWMap> answer = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(reply));
    showServerResponseMessage(kStatusOk, answer ? answer->getStringValueForKey("friend_code", "") : std::string());
    return;
  }
  KWRef<KWArray> friends = jsonArray(reply);
  if (!friends) {
    KWLog::log("\n LOG: TKInviteCodeFriendsPopUp:: the user data is no list");
    endAttempt(kErrorTitleKey, kNotRespondingKey);
    return;
  }
  // The popup stays busy here, and the result comes back through onCompletion().
  TesseraX::sharedInstance()->findMemberWithFriendCode(this, friends.get());
}

void TKInviteCodeFriendsPopUp::webResponseFailure(const std::string& reply, int statusCode) {
  engine::RefPtr<TKInviteCodeFriendsPopUp> self = engine::RefPtr<TKInviteCodeFriendsPopUp>::retain(this);
  friendCodeManager_.reset();
  hideIndicator();
  setBusy(false);
  showServerResponseMessage(statusCode, reply);
}

void TKInviteCodeFriendsPopUp::showServerResponseMessage(int status, const std::string& text) {
  if (status == kStatusOk) {
    requestUserData(text);
    return;
  }
  const FailureTexts& texts = failureTexts(status);
  // Here 404 and 409 pick their own texts, for instance, and the reply text is not shown.
  endAttempt(texts.titleKey, texts.messageKey);
}

void TKInviteCodeFriendsPopUp::requestUserData(const std::string& friendCode) {
  // Set before the request is sent, so that the next success is taken as the user data.
  isUserDataStep_ = true;
  engine::Dictionary* parameters = engine::Dictionary::create();
  addText(parameters, "response", friendCode);
  showIndicator();
  TesseraX::sharedInstance()->initializeTesseraMembership(friendCode, false);
  friendCodeManager_ = engine::RefPtr<TesseraFriendCodeManager>::adopt(new TesseraFriendCodeManager());
  friendCodeManager_->sendFriendRequest(this, parameters, std::string(kPartnerApiHost) + kUserDataPath);
}

void TKInviteCodeFriendsPopUp::onCompletion(const std::string& reply) {
  KWRef<KWArray> members = jsonArray(reply);
  if (!members) {
    KWLog::log("\n LOG: TKInviteCodeFriendsPopUp:: the member lookup is no list");
    endAttempt(kErrorTitleKey, kNotRespondingKey);
    return;
  }
  // An empty list leaves nobody to invite, so the attempt counts as a success without a post to
  // the game server.
  if (members->count() == 0) {
    endAttempt(kSuccessTitleKey, kSuccessMessageKey);
    return;
  }
  sendMultipleInvite(members.get());
}

void TKInviteCodeFriendsPopUp::sendMultipleInvite(KWArray* codes) {
  setBusy(true);
  KWRef<KWMap> body = KWMakeRef<KWMap>();
  body->setKeyValue("invite_code", codes);
  showIndicator();
  postingHold_.hold();
  const std::string path = TKUtil::userPath(userId(), "/social/multiple_invite");
  requestHandler_ = KWMakeRef<VGRequestHandler>(this, path, kRequestTag, kKWRequestMethodPost, false);
  requestHandler_->start(body.get());
}

void TKInviteCodeFriendsPopUp::endAttempt(const char* titleKey, const char* messageKey) {
  KWLog::log("\n LOG: TKInviteCodeFriendsPopUp:: %s", messageKey);
  hideIndicator();
  // The menu is usable again before the alert goes up, so the player can retry afterwards.
  setBusy(false);
  showAlert(alertText(titleKey), alertText(messageKey));
}

void TKInviteCodeFriendsPopUp::showAlert(const std::string& title, const std::string& message) {
  popUpManager()->addAndShowPopUp(TKInviteFriendsAlertPopup::getInstance(title.c_str(), message.c_str(), this));
}

// ---- the game server ----

void TKInviteCodeFriendsPopUp::vgRequestSucess(VGRequestHandler* handler) {
  // An answer from a handler that was dropped or replaced no longer matches and is ignored.
  if (!handler || handler != requestHandler_.get()) return;
  KWLog::log("TKInviteCodeFriendsPopUp::vgRequestSucess");
  // The handler is the caller of this method; the extra reference keeps it alive when the member
  // is reset below.
  KWRef<VGRequestHandler> keep = requestHandler_;
  setBusy(false);
  if (handler->getTag() == kRequestTag) TKSocialManagerTwo::getSharedInstance()->requestServerForFriendsAndFollowers();
  // A delay of 0 puts the alert in a later frame, outside the handler's callback. Until then the
  // indicator stays up and posting stays held.
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKInviteCodeFriendsPopUp::showSuccessMessage), 0);
  requestHandler_->invalidate();
  requestHandler_.reset();
}

// A refusal is told as one, with the server's text; posting resumes as after a success.
void TKInviteCodeFriendsPopUp::vgRequestFailed(VGRequestHandler* handler, unsigned int) {
  if (!handler || handler != requestHandler_.get()) return;
  KWLog::log("TKInviteCodeFriendsPopUp::vgRequestFailed");
  KWRef<VGRequestHandler> keep = requestHandler_;
  VGResponse* response = handler->getResponse();
  // The text is copied now because the handler, and its response with it, may be gone when the
  // alert is shown. Without a response the general text stands in.
  refusalText_ = response ? response->getLocalizedMessage() : alertText(kNotRespondingKey);
  if (response) KWLog::log("TKInviteCodeFriendsPopUp::vgRequestFailed %s", refusalText_.c_str());
  setBusy(false);
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKInviteCodeFriendsPopUp::showFailureMessage), 0);
  requestHandler_->invalidate();
  requestHandler_.reset();
}

void TKInviteCodeFriendsPopUp::showSuccessMessage(float) {
  hideIndicator();
  showAlert(alertText(kSuccessTitleKey), alertText(kSuccessMessageKey));
  // Posting resumes only after the alert has been added.
  postingHold_.release();
}

void TKInviteCodeFriendsPopUp::showFailureMessage(float) {
  hideIndicator();
  showAlert(alertText(kErrorTitleKey), refusalText_);
  postingHold_.release();
}

void TKInviteCodeFriendsPopUp::removePopUp() {
  // The parent may hold the last reference, so without this one the popup could be destroyed
  // inside its own method.
  engine::RefPtr<TKInviteCodeFriendsPopUp> self = engine::RefPtr<TKInviteCodeFriendsPopUp>::retain(this);
  dropSteps();
  setBusy(false);
  removeFromParentAndCleanup(true);
}

// ---- the field, touches and the layout ----

void TKInviteCodeFriendsPopUp::editBoxReturn(engine::EditBox* editBox) {
  // A null box counts as empty text, which disables accept.
  enableAcceptForCode(editBox ? editBox->getText() : "");
}

engine::SEL_MenuHandler TKInviteCodeFriendsPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                 const char* selectorName) {
  // Selectors of other targets are left unresolved. Names must match the document's exactly, the
  // trailing colon included.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKInviteCodeFriendsPopUp::closeButtonPressed)},
      {"acceptButtonPressed:", ENGINE_MENU_SEL(TKInviteCodeFriendsPopUp::acceptButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
