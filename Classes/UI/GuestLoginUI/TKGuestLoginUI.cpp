// TKGuestLoginUI: the popup's document and edit boxes, the entry checks, the "me/email" request
// and what its reply shows.
#include "TKGuestLoginUI.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "Classes/Common/TKAssetNames.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Social/TKNetworkHandler.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Common/TKAlertLayer.h"
#include "Classes/UI/Common/TKLabelStyle.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"
#include "services/social/SLCSocialWrapper.h"
#include "services/social/SLCUser.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {

constexpr const char* kLayoutFile = "TKGuestLoginUI.ccbi";
constexpr const char* kRequestPath = "me/email";
constexpr float kFontSize = 30;
constexpr float kPlaceholderFontSize = 10;
constexpr float kLeftAlignedX = 55;
constexpr float kRightAlignedX = 101;
constexpr float kPasswordY = 208;
constexpr float kEmailY = 310;
const engine::Color3B kTextColour(80, 43, 0);
const engine::Color3B kPlaceholderColour(166, 166, 166);

TKPopUpManager* popUpManager() { return TKGameState::sharedGameState()->getPopUpManager(); }

// A null node counts as hidden, so a label missing from the layout does not block the send button.
bool isShown(const engine::Node* node) { return node && node->isVisible(); }

std::string base64Of(const std::string& text) {
  return TKUtil::base64_encode(reinterpret_cast<const unsigned char*>(text.data()),
                               static_cast<unsigned int>(text.size()));
}

std::string lowered(std::string text) {
  // The lambda takes an unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A dotted quad in 127.0.0.0/8, each part a decimal number up to 255.
bool isLoopbackQuad(const std::string& host) {
  int parts = 0;
  size_t at = 0;
  while (at <= host.size()) {
    const size_t end = std::min(host.find('.', at), host.size());
    const std::string part = host.substr(at, end - at);
    // At most three digits reach std::stoi, so it can neither throw nor overflow.
    if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    if (std::stoi(part) > 255 || (parts == 0 && part != "127")) return false;
    ++parts;
    at = end + 1;
  }
  return parts == 4;
}

// The host of an "http://" address: the authority without the user part and the port.
std::string hostOf(const std::string& rest) {
  std::string authority = rest.substr(0, rest.find_first_of("/?#"));
  // The last '@' ends the user part: "localhost@farm/x" gives "farm", not "localhost".
  const size_t user = authority.rfind('@');
  if (user != std::string::npos) authority.erase(0, user + 1);
  // A bracketed IPv6 host contains colons itself, so it is cut at the bracket: "[::1]:8080" gives
  // "[::1]". Without a closing bracket, npos + 1 wraps to 0 and the host comes out empty, which
  // matches no loopback name.
  if (!authority.empty() && authority[0] == '[') return authority.substr(0, authority.find(']') + 1);
  return authority.substr(0, authority.find(':'));
}

}  // namespace

TKGuestLoginUI* TKGuestLoginUI::create() { return engine::createAutoreleased<TKGuestLoginUI>(); }

TKGuestLoginUI::TKGuestLoginUI() : TKLayoutPopUp(kTouchPriority) {}

bool TKGuestLoginUI::init() { return TKBasePopUp::init(); }

TKGuestLoginUI::~TKGuestLoginUI() {
  // The request and the edit boxes hold a pointer to this popup and may outlive it, so both ties
  // are cut here. A box that has been given another delegate meanwhile keeps it.
  dropRequest();
  for (engine::EditBox* box : {emailBox.get(), passwordBox.get()}) {
    if (box && box->getDelegate() == this) box->setDelegate(nullptr);
  }
}

TKGuestLoginUI* TKGuestLoginUI::getInstance() {
  TKGuestLoginUI* popUp = KWReadLayoutView<TKGuestLoginUI>(kLayoutFile);
  if (!popUp) return nullptr;
  // Needs the layout to be loaded first, because the boxes become children of its background
  // sprite.
  popUp->createTextField();
  // Empty boxes have not passed their checks, so both error labels start shown; this agrees with
  // the disabled tick button below.
  TKNodeText::setShown(popUp->invalidEmailLabel.get(), true);
  TKNodeText::setShown(popUp->invalidPassLabel.get(), true);
  TKNodeText::setShown(popUp->invalidUserNameLabel.get(), false);
  if (popUp->tickButton_) popUp->tickButton_->setEnabled(false);
  popUp->setLabelFonts();
  popUp->setTouchEnabled(true);
  if (popUp->loginMenu) popUp->loginMenu->setHandlerPriority(kTouchPriority);
  if (popUp->bgSprite_) TKUtil::exactFitResolution(popUp->bgSprite_.get());
  return popUp;
}

engine::RefPtr<engine::EditBox> TKGuestLoginUI::makeBox(const engine::Point& position, const char* placeholderKey,
                                                        int maxLength) {
  engine::RefPtr<engine::EditBox> box =
      engine::RefPtr<engine::EditBox>::retain(engine::EditBox::create(boxSize, engine::Scale9Sprite::create()));
  box->setAnchorPoint(engine::Point(0, 0.5f));
  box->setPosition(position);
  box->setFont(TKAsset::kGameFont, kFontSize);
  box->setFontColor(kTextColour);
  box->setPlaceholderFont(TKAsset::kGameFont, kPlaceholderFontSize);
  box->setPlaceholderFontColor(kPlaceholderColour);
  box->setPlaceHolder(TKUtil::localisedText(placeholderKey).c_str());
  box->setMaxLength(maxLength);
  box->setReturnType(VGGameConfig::sharedInstance()->isAmazonBuild() ? engine::KeyboardReturnType::kGo
                                                                     : engine::KeyboardReturnType::kDone);
  box->setTouchPriority(kTouchPriority);
  box->setTouchEnabled(true);
  box->setDelegate(this);
  if (bgSprite_) bgSprite_->addChild(box.get());
  return box;
}

void TKGuestLoginUI::createTextField() {
  // A second call adds nothing, so the boxes are not doubled on the background.
  if (emailBox || passwordBox) return;
  const float x = VGLoadUtil::isUILeftAligned() ? kLeftAlignedX : kRightAlignedX;
  passwordPosition = engine::Point(x, kPasswordY);
  emailPosition = engine::Point(x, kEmailY);
  emailBox = makeBox(emailPosition, "EMAIL_MESSAGE_PLACEHOLDER", kEmailMaxLength);
  emailBox->setInputMode(engine::EditBoxInputMode::kEmailAddress);
  emailBox->setInputFlag(engine::EditBoxInputFlag::kSensitive);
  passwordBox = makeBox(passwordPosition, "PASS_MESSAGE_PLACEHOLDER", kPasswordMaxLength);
  passwordBox->setInputFlag(engine::EditBoxInputFlag::kPassword);
}

void TKGuestLoginUI::setLabelFonts() {
  if (titleLabel) titleLabel->setText(TKUtil::localisedText("GUEST_LOGING").c_str());
  TKNodeText::setLocalisedText(msgLabel.get(), "CREATE_ACCOUNT_MSG");
  TKNodeText::setLocalisedText(userNameLabel.get(), "USER_NAME");
  TKNodeText::setLocalisedText(emailLabel.get(), "EMAIL_ID");
  TKNodeText::setLocalisedText(passwordLabel.get(), "PASSWORD");
  TKUser* user = TKGameState::sharedGameState()->getUser();
  // sendCallToServer reads the name back from this label, so the text set here is what is posted
  // as "username"; without a user it is empty.
  TKNodeText::setText(userNameText.get(), user ? user->getUserName() : std::string());
}

bool TKGuestLoginUI::isCharacter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

bool TKGuestLoginUI::isNumber(char ch) { return ch >= '0' && ch <= '9'; }

bool TKGuestLoginUI::isValidUserName(const std::string&) { return true; }

bool TKGuestLoginUI::isValidEmailAddress(const char* text) {
  if (text == nullptr) return false;
  const std::string address(text);
  if (address.size() < 4) return false;
  if (!isCharacter(address[0])) return false;
  const size_t at = address.rfind('@');
  const size_t dot = address.rfind('.');
  if (at == std::string::npos || dot == std::string::npos) return false;
  if (at > dot) return false;
  if (dot == at + 1) return false;
  return dot + 1 != address.size();
}

bool TKGuestLoginUI::isSafeServerURL(const std::string& url) {
  const std::string address = lowered(url);
  if (address.rfind("https://", 0) == 0) return address.size() > std::strlen("https://");
  if (address.rfind("http://", 0) != 0) return false;
  const std::string host = hostOf(address.substr(std::strlen("http://")));
  return host == "localhost" || host == "[::1]" || isLoopbackQuad(host);
}

void TKGuestLoginUI::editBoxReturn(engine::EditBox* editBox) {
  if (editBox == nullptr) return;
  // Rechecks just the box that was left; the other label keeps its last result, and the button
  // then follows from both.
  if (editBox == emailBox.get())
    TKNodeText::setShown(invalidEmailLabel.get(), !isValidEmailAddress(editBox->getText()));
  if (editBox == passwordBox.get())
    TKNodeText::setShown(invalidPassLabel.get(), !KWUtil::validatePassword(editBox->getText()));
  updateSendButton();
}

void TKGuestLoginUI::updateSendButton() {
  if (tickButton_) tickButton_->setEnabled(!isShown(invalidPassLabel.get()) && !isShown(invalidEmailLabel.get()));
}

void TKGuestLoginUI::dropRequest() {
  if (!request) return;
  // The handler was built with this popup as its listener. Releasing the reference alone might not
  // end it, so it is invalidated first.
  request->invalidate();
  request.reset();
}

void TKGuestLoginUI::sendCallToServer() {
  // A new send gives up the previous request, so at most one is tracked.
  dropRequest();
  if (!emailBox || !passwordBox) return;
  const std::string userName = userNameText ? userNameText->getString() : std::string();
  const std::string email = emailBox->getText();
  const std::string password = passwordBox->getText();
  // Checked before the body is built. A refusal takes the same path as a failed reply, with its
  // own code choosing the message.
  if (!isSafeServerURL(VGGameConfig::sharedInstance()->getSocialServerURL())) {
    KWLog::log("\n LOG: TKGuestLoginUI:: the social server is neither https nor loopback; the account is not sent");
    failWith(kUnsafeServerCode);
    return;
  }
  KWRef<KWMap> body = KWMakeRef<KWMap>();
  body->setKeyValue("username", KWMakeRef<KWString>(userName).get());
  body->setKeyValue("email", KWMakeRef<KWString>(email).get());
  // The password is encoded twice, so a reader has to decode it twice: "abc" becomes "YWJj" and
  // then "WVdKag==". This is part of the request format and must match the server.
  body->setKeyValue("password", KWMakeRef<KWString>(base64Of(base64Of(password))).get());
  // Stored before start, so that the reply methods and dropRequest find the handler from the first
  // moment.
  request = KWRef<TKNetworkHandler>::adopt(new TKNetworkHandler(this, kRequestPath, kRequestTag, kKWRequestMethodPost));
  request->start(body.get());
}

void TKGuestLoginUI::tkRequestSucess(TKNetworkHandler*) {
  // The alert waits for the scheduler because the handler is still in the middle of its call, and
  // the alert removes this popup. The handler's reference goes last for the same reason.
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKGuestLoginUI::showRegistrationSuccessAlert), 0);
  request.reset();
}

void TKGuestLoginUI::tkRequestFailed(TKNetworkHandler*, unsigned int statusCode) {
  failWith(statusCode);
  request.reset();
}

void TKGuestLoginUI::failWith(unsigned int statusCode) {
  // Status 404, for example, looks up "KG_SOCIAL_RESPONSE_CODE_404". The text is kept in a member
  // because the scheduled method receives nothing but the elapsed time.
  errorText = TKUtil::localisedText("KG_SOCIAL_RESPONSE_CODE_" + std::to_string(statusCode));
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKGuestLoginUI::showErrorDialog), 0);
}

void TKGuestLoginUI::showRegistrationSuccessAlert(float) {
  engine::RefPtr<TKGuestLoginUI> self = engine::RefPtr<TKGuestLoginUI>::retain(this);  // removed below
  // Both texts are copied before the popups go, since the alert needs them afterwards.
  const std::string email = emailBox ? emailBox->getText() : std::string();
  const std::string userName = userNameText ? userNameText->getString() : std::string();
  if (SLCUser* user = VGGameLoader::sharedInstance()->getSocialUser()) {
    user->setUserEmail(email);
    SLCSocialWrapper::sharedInstance()->saveUserData(user);
  }
  // Called twice on purpose: after this popup, the one that then becomes current is removed too.
  popUpManager()->removeCurrentPopUp();
  popUpManager()->removeCurrentPopUp();
  TKAlertLayer* alert = TKAlertLayer::getInstance(TKUtil::localisedText("ACCOUNT_CREATED").c_str(),
                                                  TKUtil::localisedText("ACCOUNT_CREATED_SUCCESS_MSG").c_str(), nullptr);
  if (!alert) return;
  alert->showForm(userName, email);
  popUpManager()->addAndShowPopUp(alert);
}

void TKGuestLoginUI::showErrorDialog(float) {
  // After a failure the player starts over: the boxes are emptied, and the labels are set by hand
  // to match them. updateSendButton then keeps the button off until both entries pass again.
  for (engine::EditBox* box : {emailBox.get(), passwordBox.get()}) {
    if (box) box->setText("");
  }
  TKNodeText::setShown(invalidEmailLabel.get(), true);
  TKNodeText::setShown(invalidPassLabel.get(), true);
  updateSendButton();
  TKAlertLayer* alert =
      TKAlertLayer::getInstance(TKUtil::localisedText("NETWORK_INFORMATION").c_str(), errorText.c_str(), nullptr);
  if (alert) popUpManager()->addAndShowPopUp(alert);
}

void TKGuestLoginUI::closeButtonClicked(engine::Ref*) {
  popUpManager()->removeCurrentPopUp();
  SoundManager::sharedSoundManager()->playCancelEffect();
}

void TKGuestLoginUI::changeButtonClicked(engine::Ref*) {
  sendCallToServer();
  // Disabled after the send so that a second tap does not post again. After a failure,
  // editBoxReturn enables it once the new entries pass.
  if (tickButton_) tickButton_->setEnabled(false);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
}

void TKGuestLoginUI::removePopUp() {
  // Must come first, because removal from the parent can free this popup.
  dropRequest();
  removeFromParentAndCleanup(true);
}

engine::SEL_MenuHandler TKGuestLoginUI::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  if (target != this) return nullptr;
  // The names must equal the selector strings in the layout, including the colon, or the buttons
  // find no handler.
  static const KWMenuSelector kSelectors[] = {
      {"closeButtonClicked:", ENGINE_MENU_SEL(TKGuestLoginUI::closeButtonClicked)},
      {"changeButtonClicked:", ENGINE_MENU_SEL(TKGuestLoginUI::changeButtonClicked)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
