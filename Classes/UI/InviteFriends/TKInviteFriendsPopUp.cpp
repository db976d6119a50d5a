// TKInviteFriendsPopUp: the hub's texts, its three invite channels with their one-second lock,
// the Facebook connect and the two code popups it opens.
#include "TKInviteFriendsPopUp.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "TKInviteCodeFriendsPopUp.h"
#include "TKInviteFriendsFarmPopUp.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "services/social/SLCSocialWrapper.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {

// Runs the invite hub. Each channel button passes through startChannel, which refuses while
// isBusy_ is set and otherwise locks the menu; a one-second timer later clears both. SMS and
// e-mail go straight to a share with a filled message, while Facebook connects first and continues
// in onFacebookConnectSuccess. The hub acts as delegate to three social layers, so it withdraws
// from them both on removal and on destruction. The two code buttons hand further popups to the
// popup manager.
constexpr const char* kLayoutFile = "TKInviteFriendsPopUp.ccbi";
constexpr const char* kMessageBodyKey = "INVITE_FRIENDS_MESSAGE_BODY_TEXT";

// The key's text filled with the arguments; never used as a printf format.
std::string filled(const char* key, const std::vector<std::string>& args) {
  return KWLocaleManager::formatText(TKUtil::localisedText(key), args);
}

std::string ownInviteCode() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  // Without a user the code is empty, so the label and the messages can still be filled.
  return user ? user->getUserInviteCode() : std::string();
}

std::string gameName() { return VGGameConfig::sharedInstance()->getGameName(); }

void tapSound() { SoundManager::sharedSoundManager()->playButtonTapMusic(); }

void logInviteEvent(const char* eventId) {
  TKAnalyticsManager::sharedTKAnalyticsManager()->logInviteCodeEvent(eventId);
}

// The game's name with the download link: plain on an Amazon build, else an HTML link.
std::string emailLinkText(const std::string& name, const std::string& link) {
  // With name N and link L this gives "N ( L )"; the other branch makes N the clickable text and
  // hides L in the link target.
  if (VGGameConfig::sharedInstance()->isAmazonBuild()) return name + " ( " + link + " )";
  return "<a href=\"" + link + "\">" + name + "</a>";
}

}  // namespace

TKInviteFriendsPopUp::TKInviteFriendsPopUp() : TKConfirmPopUp(kTouchPriority) {}

TKInviteFriendsPopUp::~TKInviteFriendsPopUp() { withdrawFromSocialLayers(); }

TKInviteFriendsPopUp* TKInviteFriendsPopUp::getInstance() {
  TKInviteFriendsPopUp* popUp =
      readModal(kLayoutFile, &TKInviteFriendsPopUp::buttonsMenu_, &TKInviteFriendsPopUp::backgroundSprite_);
  if (!popUp) return nullptr;
  popUp->setLabelFonts();
  return popUp;
}

void TKInviteFriendsPopUp::setLabelFonts() {
  TKNodeText::setLocalisedText(titleLabel_.get(), "INVITE_FRIENDS_TITLE_TEXT");
  TKNodeText::setLocalisedText(fbButtonLabel_.get(), "INVITE_FRIENDS_FACEBOOK_BUTTON_TEXT");
  TKNodeText::setLocalisedText(smsButtonLabel_.get(), "INVITE_FRIENDS_SMS_BUTTON_TEXT");
  TKNodeText::setLocalisedText(sendInviteLabel_.get(), "INVITE_FRIENDS_SEND_INVITE_TEXT");
  TKNodeText::setLocalisedText(emailButtonLabel_.get(), "INVITE_FRIENDS_EMAIL_BUTTON_TEXT");
  TKNodeText::setLocalisedText(addFriendsLabel_.get(), "INVITE_FRIENDS_TITLE_TEXT");
  TKNodeText::setText(inviteCodeButtonLabel_.get(), filled("INVITE_FRIENDS_INVITE_CODE_BUTTON_TEXT", {""}));
  TKNodeText::setLocalisedText(importFriendButtonLabel_.get(), "INVITE_FRIENDS_IMPORT_FRIEND_BUTTON_TEXT");
  TKNodeText::setText(myInviteCodeLabel_.get(), filled("INVITE_FRIENDS_MY_CODE_TEXT", {ownInviteCode()}));
  // Done after the text is set, so that the size, between 20 and 37, is fitted to the final string
  // with the player's code in it.
  if (myInviteCodeLabel_) TKUtil::adjustLabelFontSize(myInviteCodeLabel_.get(), kMinCodeFontSize, kMaxCodeFontSize);
}

// Both removePopUp and the destructor call this, so it runs twice for a hub that is removed and
// then destroyed; each call in it must bear being repeated.
void TKInviteFriendsPopUp::withdrawFromSocialLayers() {
  TKFacebookManager::forgetDelegate(this);
  SLCSocialWrapper::delegateDestroyed(this);
  TesseraX::delegateDestroyed(this);
}

void TKInviteFriendsPopUp::removePopUp() {
  // Leaving the parent can release the last other reference, so this one keeps the hub alive until
  // the method returns.
  engine::RefPtr<TKInviteFriendsPopUp> self = engine::RefPtr<TKInviteFriendsPopUp>::retain(this);
  withdrawFromSocialLayers();
  removeFromParentAndCleanup(true);
  // The social panel is opened after the hub has left its parent; with no control layer present
  // nothing is opened.
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->socialClicked(nullptr);
}

void TKInviteFriendsPopUp::setMenuEnabled(bool enabled) {
  if (buttonsMenu_) buttonsMenu_->setEnabled(enabled);
}

bool TKInviteFriendsPopUp::startChannel() {
  // The flag guards the channels apart from the menu lock: when the layout gave no buttonsMenu_,
  // setMenuEnabled does nothing and this test alone stops a second start.
  if (isBusy_) return false;
  isBusy_ = true;
  setMenuEnabled(false);
  tapSound();
  return true;
}

void TKInviteFriendsPopUp::scheduleEnableButtons() {
  // The second runs from the start of the channel and does not wait for a share or a connect to
  // finish.
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKInviteFriendsPopUp::enableButtons), kReEnableSeconds);
}

void TKInviteFriendsPopUp::enableButtons(float) {
  isBusy_ = false;
  setMenuEnabled(true);
}

void TKInviteFriendsPopUp::smsButtonPressed(engine::Ref*) {
  if (!startChannel()) return;
  KWUtil::smsShare(filled(kMessageBodyKey, {gameName(), KWUtil::getAppStoreLink(), ownInviteCode()}));
  // smsShare is given no delegate, so the hub calls its own start callback here to set isBusy_ and
  // to keep the game from restarting when the player comes back from the share.
  socialProcessStarted();
  scheduleEnableButtons();
  logInviteEvent("INVITESENTSMS");
}

void TKInviteFriendsPopUp::emailButtonPressed(engine::Ref*) {
  if (!startChannel()) return;
  const std::string name = gameName();
  // The body takes the same three arguments as the SMS: name, link, code. Here the link is already
  // folded into the first, so an empty second argument keeps the code in third place.
  const std::string body = filled(kMessageBodyKey, {emailLinkText(name, KWUtil::getAppStoreLink()), "", ownInviteCode()});
  KWUtil::emailShare(filled("INVITE_FRIENDS_MESSAGE_SUBJECT_TEXT", {name}), body);
  socialProcessStarted();
  scheduleEnableButtons();
  logInviteEvent("INVITESENTEMAIL");
}

void TKInviteFriendsPopUp::facebookButtonPressed(engine::Ref*) {
  if (!startChannel()) return;
  // Already connected, the answer comes at once.
  engine::RefPtr<TKInviteFriendsPopUp> self = engine::RefPtr<TKInviteFriendsPopUp>::retain(this);
  // onFacebookConnectSuccess can run inside this call, so self has to hold the hub until the timer
  // below is scheduled.
  TKFacebookManager::getSharedInstance()->facebookConnectWithDelegate(this);
  scheduleEnableButtons();
}

void TKInviteFriendsPopUp::onFacebookConnectSuccess() {
  VGGameConfig* config = VGGameConfig::sharedInstance();
  // With Tessera integrated the invite goes through TesseraX; otherwise the social wrapper loads
  // the friend list with two texts that carry the localised game name.
  if (config->isTesseraIntegrated()) {
    TesseraX::sharedInstance()->inviteFacebookFriendsWithDelegate(this);
  } else {
    const std::string name = config->getLocalizedGameName(VGGameLoader::sharedInstance()->getCurrentLanguageCode());
    SLCSocialWrapper::sharedInstance()->loadFriendListWithDelegate(
        this, filled("FACEBOOK_INVITE_DESCRIPTION", {name}), filled("TREE_REVIVE_FACEBOOK_POST_FOOTER", {name}));
  }
  // This ends the connect step alone: the hub remains the delegate of the layer that was just
  // given the invite.
  TKFacebookManager::forgetDelegate(this);
}

// The menu is not unlocked here; the timer set in facebookButtonPressed does that after a failure
// as well.
void TKInviteFriendsPopUp::onFacebookConnectFailed() { TKFacebookManager::forgetDelegate(this); }

void TKInviteFriendsPopUp::inviteCodeButtonPressed(engine::Ref*) {
  KWLog::log("Invite Button Calling here ..... inviteCodeButtonPressed");
  // The two code buttons do not go through startChannel, so they neither set isBusy_ nor lock the
  // hub's menu.
  popUpManager()->addAndShowPopUp(TKInviteFriendsFarmPopUp::getInstance());
}

void TKInviteFriendsPopUp::importFriendButtonPressed(engine::Ref*) {
  KWLog::log("Import Friends Button calling here ..... importFriendButtonPressed");
  popUpManager()->addAndShowPopUp(TKInviteCodeFriendsPopUp::getInstance());
}

void TKInviteFriendsPopUp::closeButtonPressed(engine::Ref*) {
  tapSound();
  popUpManager()->removeCurrentPopUp();
}

// ---- the social layers ----

void TKInviteFriendsPopUp::socialProcessStarted() {
  isBusy_ = true;
  TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
}

void TKInviteFriendsPopUp::socialProcessEnded() {
  // The flag is cleared on a scheduler pass instead of inside the wrapper's callback. The menu is
  // left alone, since enableButtons is what unlocks it.
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKInviteFriendsPopUp::onSocialProcessEnded), 0);
}

void TKInviteFriendsPopUp::onSocialProcessEnded(float) { isBusy_ = false; }

void TKInviteFriendsPopUp::onSocialInviteSuccess(const std::string&) {
  // Facebook requests are logged when the wrapper reports success, whereas SMS and e-mail are
  // logged as soon as the share has been called.
  TKAnalyticsManager::sharedTKAnalyticsManager()->logFriendRequestEvent("FBFRIENDREQUEST");
}

void TKInviteFriendsPopUp::tesseraProcessStarted() {
  // Unlike socialProcessStarted this leaves isBusy_ alone: tesseraProcessEnded is empty and would
  // not clear it again.
  TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
}

// ---- touches and the layout ----

engine::SEL_MenuHandler TKInviteFriendsPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                             const char* selectorName) {
  if (target != this) return nullptr;
  // A new button in the layout needs its selector name here, trailing colon included, as well as
  // its method.
  static const KWMenuSelector kSelectors[] = {
      {"smsButtonPressed:", ENGINE_MENU_SEL(TKInviteFriendsPopUp::smsButtonPressed)},
      {"emailButtonPressed:", ENGINE_MENU_SEL(TKInviteFriendsPopUp::emailButtonPressed)},
      {"facebookButtonPressed:", ENGINE_MENU_SEL(TKInviteFriendsPopUp::facebookButtonPressed)},
      {"inviteCodeButtonPressed:", ENGINE_MENU_SEL(TKInviteFriendsPopUp::inviteCodeButtonPressed)},
      {"importFriendButtonPressed:", ENGINE_MENU_SEL(TKInviteFriendsPopUp::importFriendButtonPressed)},
      {"closeButtonPressed:", ENGINE_MENU_SEL(TKInviteFriendsPopUp::closeButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
