// TKFacebookManager: the connect flow, the register and friends delta requests, the error alert
// and logout.
#include "TKFacebookManager.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/SocialMessages/TKSocialMessageManager.h"
#include "Classes/UI/Common/TKAlertLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "TKSocialManagerDelegate.h"
#include "TKSocialManagerTwo.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "services/social/SLCSocialWrapper.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/network/VGResponse.h"

namespace {

// Two ways in: getSharedInstance makes the manager on demand, while purgeSharedInstance and
// forgetDelegate read the slot with existing(), which may give null, so that they don't create a
// manager just to clean up after it.
KWSharedSlot<TKFacebookManager> sShared;

// Null when there is no game state or it has no user. The callers test the result before using it.
TKUser* player() {
  TKGameState* state = TKGameState::existingGameState();
  return state ? state->getUser() : nullptr;
}

bool tesseraIntegrated() { return VGGameConfig::sharedInstance()->isTesseraIntegrated(); }

// Null when there is no handler, no reply, or a reply whose content is not a map. registerFailed
// then falls back to a general text, and friendsDeltaSucceeded treats it as no social updates.
KWMap* responseMapOf(VGRequestHandler* handler) {
  VGResponse* reply = handler ? handler->getResponse() : nullptr;
  return reply ? dynamic_cast<KWMap*>(reply->getResponseMap()) : nullptr;
}

void resetCachedFriends() {
  if (TKSocialManagerTwo* social = TKSocialManagerTwo::existingInstance()) social->resetFriends();
}

void updateFacebookIdOnServer(const std::string& facebookId) {
  if (TKMainController* controller = TKMainController::getMainController())
    controller->checkToUpdateFacebookIdOnServer(facebookId);
}

}  // namespace

TKFacebookManager* TKFacebookManager::getSharedInstance() {
  return sShared.get([] { return new TKFacebookManager(); });
}

void TKFacebookManager::purgeSharedInstance() {
  // The scheduler's hold goes first, so that the manager is the slot's alone.
  engine::Scheduler* scheduler = engine::Scheduler::existingInstance();
  if (TKFacebookManager* manager = sShared.existing(); manager && scheduler) scheduler->unscheduleAllForTarget(manager);
  sShared.purge();
}

TKFacebookManager::~TKFacebookManager() {
  // A scheduled error step still points at this object and would run on freed memory if it stayed
  // in the scheduler. The request has this object as its delegate, so it is invalidated here too.
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance()) scheduler->unscheduleAllForTarget(this);
  dropRequest();
  sShared.forget(this);
}

void TKFacebookManager::forgetDelegate(TKSocialManagerDelegate* delegate) {
  TKFacebookManager* manager = sShared.existing();
  // The comparison matters: a delegate that stops waiting must not clear a different one that has
  // registered since.
  if (manager && manager->m_delegate.get() == delegate) manager->m_delegate.reset();
}

// Two flags are involved: m_connected here and the player's own. False clears both; true sets
// m_connected alone, and the player's flag is set once the server has answered the registration.
void TKFacebookManager::setIsFacebookConnected(bool connected) {
  m_connected = connected;
  if (connected) {
    resetCachedFriends();
    return;
  }
  if (TKUser* user = player()) user->setIsFacebookConnected(false);
}

// ---- connect ----

void TKFacebookManager::facebookConnectWithDelegate(TKSocialManagerDelegate* delegate) {
  // The manager holds one delegate. A later call replaces the earlier one, and the result then
  // goes to the later one.
  m_delegate = delegate;
  if (m_connected) {
    if (delegate) facebookConnectFinished(true);
    return;
  }
  if (tesseraIntegrated()) {
    TesseraX::sharedInstance()->getFacebookInstalledFriendsWithDelegate(this);
  } else {
    SLCSocialWrapper::sharedInstance()->getFriendsListWithInstalledGameWithDelegate(this);
  }
}

// The flag is set first, so the delegate already finds the manager connected when it is called.
// m_delegate is emptied before the call, so a delegate that starts another connect from its answer
// keeps its new registration, and a second finish reaches nobody.
void TKFacebookManager::facebookConnectFinished(bool success) {
  if (success && !m_connected) setIsFacebookConnected(true);
  TKSocialManagerDelegate* delegate = m_delegate.get();
  m_delegate.reset();
  if (!delegate) return;
  // The delegate may close itself in its answer.
  engine::RefPtr<engine::Ref> keep = engine::RefPtr<engine::Ref>::retain(dynamic_cast<engine::Ref*>(delegate));
  if (success) {
    delegate->onFacebookConnectSuccess();
  } else {
    delegate->onFacebookConnectFailed();
  }
}

void TKFacebookManager::tesseraWrapperInstalledFriendsSuccess(const std::string& friends, const std::string& me) {
  onFacebookConnectSuccess(friends, me);
}

void TKFacebookManager::SLSocialWrapperInstalledFriendsSuccess(const std::string& friends, const std::string& me) {
  onFacebookConnectSuccess(friends, me);
}

// Ends in one of three ways. A player already linked to this id posts the friends delta and
// succeeds at once. A player linked to another id gets the error step. A player not linked yet is
// registered, and the delegate waits for the server's answer. The earlier request is dropped
// first, so that its late answer can't be mixed up with this connect.
void TKFacebookManager::onFacebookConnectSuccess(const std::string& friends, const std::string& me) {
  dropRequest();
  TKUser* user = player();
  KWRef<KWMap> profile = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(me));
  const std::string id = profile ? profile->getStringValueForKey("id", "") : std::string();
  // Without a profile id there is nothing to register; a made-up id would be stored as the
  // player's.
  if (!user || id.empty()) {
    KWLog::log("\n LOG: TKFacebookManager the Facebook profile has no id; the connect failed");
    facebookConnectFinished(false);
    return;
  }
  const std::string name = profile->getStringValueForKey("name", "");
  // This is the player's own flag, not m_connected: the manager can be unconnected in this run
  // while the player was registered long ago.
  if (user->getIsFacebookConnected()) {
    if (user->getFacebookId() != id) {
      // The delegate is not answered here. It hears the failure when the alert is confirmed, or
      // from the error step itself if no alert can be shown.
      m_errorText = TKUtil::localisedText("GAME_STATE_IS_ALREADY_REG_WIH_FB");
      scheduleErrorStep();
      return;
    }
    m_friendsData = friends;
    // The delegate doesn't wait for the delta's answer. If the delta fails, the connect still
    // counts as successful.
    requestServerForFriends();
    updateFacebookIdOnServer(id);
    facebookConnectFinished(true);
    return;
  }
  // The friends data, id and name are kept in members because registerSucceeded needs them after
  // the server's answer, when the parameters are gone.
  m_friendsData = friends;
  m_facebookId = id;
  m_facebookName = name;
  KWRef<KWMap> body = KWMakeRef<KWMap>();
  body->setKeyValue("facebook_id", KWMakeRef<KWString>(m_facebookId).get());
  body->setKeyValue("facebook_name", KWMakeRef<KWString>(m_facebookName).get());
  startRequest("/register_fb", kRegisterTag, body.get());
}

// Unlike onError, which reports the failure and leaves both flags alone, this also marks the
// manager and the player as not connected.
void TKFacebookManager::facebookConnectionFailed(const std::string&) {
  setIsFacebookConnected(false);
  facebookConnectFinished(false);
}

void TKFacebookManager::onError() { facebookConnectFinished(false); }

void TKFacebookManager::tesseraProcessStarted() { TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume(); }

void TKFacebookManager::socialProcessStarted() { TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume(); }

void TKFacebookManager::logoutFacebook() {
  resetCachedFriends();
  SLCSocialWrapper::sharedInstance()->logoutFB();
}

// ---- the error step ----

void TKFacebookManager::scheduleErrorStep() {
  // Interval, repeat and delay of 0 make it run once, on a coming scheduler update, outside the
  // callback that found the error. m_errorText must be set by then, because the step reads it when
  // it runs.
  engine::Director::getInstance()->getScheduler()->scheduleSelector(
      ENGINE_SCHEDULE_SEL(TKFacebookManager::showErrorPopUpAndFBLogout), this, 0, 0, 0, false);
}

void TKFacebookManager::showErrorPopUpAndFBLogout(float) {
  const std::string title = TKUtil::localisedText("ERROR_TEXT");
  TKAlertLayer* alert = TKAlertLayer::getInstance(title.c_str(), m_errorText.c_str(), this);
  TKGameState* state = TKGameState::existingGameState();
  TKPopUpManager* popups = state ? state->getPopUpManager() : nullptr;
  if (alert && popups) {
    popups->addAndShowPopUp(alert);
  } else {
    // Without a popup the OK never comes; the waiting delegate hears the failure now.
    facebookConnectFinished(false);
  }
  // The logout doesn't wait for the alert's button; it happens in the same step whether or not the
  // alert could be shown.
  if (tesseraIntegrated()) {
    TesseraX::sharedInstance()->logoutFromFacebook();
  } else {
    SLCSocialWrapper::sharedInstance()->logoutFB();
  }
  KWUserDefaults* defaults = KWUserDefaults::sharedInstance();
  defaults->setKeyValue(kConnectedDefault, 0);
  defaults->persist();
  // Clears the player's flag too, so the next connect takes the register path again instead of
  // comparing ids.
  setIsFacebookConnected(false);
}

void TKFacebookManager::onAlertOkButtonPressed() { facebookConnectFinished(false); }

// ---- friends delta ----

KWArray* TKFacebookManager::getFBIdArrayA(KWMap* stored) {
  // Besides building its result, this fills m_currentFriends and m_friendsListRead, which
  // getFBIdArrayD reads. It therefore has to run before getFBIdArrayD on the same friends data.
  auto* added = new KWArray();
  KWRef<KWMap> data = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(m_friendsData));
  auto* list = data ? dynamic_cast<KWArray*>(data->getValueForKey("data")) : nullptr;
  // An empty "data" list still counts as read, and all stored friends are then reported as
  // removed. Unreadable data or a missing list doesn't count, and nothing is removed.
  m_friendsListRead = list != nullptr;
  if (!list) return added;
  m_currentFriends.clear();
  for (KWObject* element : *list) {
    auto* entry = dynamic_cast<KWMap*>(element);
    if (!entry) continue;
    std::string id = entry->getStringValueForKey("uid", "");
    if (id.empty()) id = entry->getStringValueForKey("id", "");
    if (id.empty()) continue;  // no usable id
    // Recorded before the check against the stored friends; otherwise friends already stored would
    // look gone to getFBIdArrayD.
    m_currentFriends.insert(id);
    // A stored social id of 0 is treated like no entry. With stored {"11": 501, "12": 0} and a
    // list of 11, 12 and 13, the result names 12 and 13.
    const int64_t socialId = stored ? stored->getLongLongValueForKey(id, 0) : 0;
    if (socialId != 0) continue;
    KWRef<KWMap> friendEntry = KWMakeRef<KWMap>();
    friendEntry->setKeyValue("facebook_id", KWMakeRef<KWString>(id).get());
    added->addValue(friendEntry.get());
  }
  return added;
}

KWArray* TKFacebookManager::getFBIdArrayD(KWMap* stored) {
  auto* removed = new KWArray();
  // Without a friends list nobody is known to be gone.
  if (!stored || !m_friendsListRead) return removed;
  for (const auto& entry : *stored) {
    // With stored {"11": 501, "14": 504} and a list of 11, 12 and 13, only 14 is missing from the
    // list, so the result is [504].
    if (m_currentFriends.count(entry.first.str())) continue;
    auto* socialId = dynamic_cast<KWLongLong*>(entry.second);
    removed->addValue(KWMakeRef<KWLongLong>(socialId ? socialId->getValue() : 0).get());
  }
  return removed;
}

void TKFacebookManager::requestServerForFriends() {
  dropRequest();
  KWRef<KWMap> stored = KWRef<KWMap>::adopt(TKSocialManagerTwo::getSharedInstance()->getFacebookIdsOfFbFriendsR());
  KWRef<KWArray> added = KWRef<KWArray>::adopt(getFBIdArrayA(stored.get()));
  KWRef<KWArray> removed = KWRef<KWArray>::adopt(getFBIdArrayD(stored.get()));
  m_removedFriends.clear();
  // The ids are copied so that friendsDeltaSucceeded can delete the same friends locally, after
  // the server has accepted the delta and not before.
  for (int i = 0; i < removed->count(); ++i) m_removedFriends.push_back(removed->getLongLongValueAtIndex(i, 0));
  KWRef<KWMap> body = KWMakeRef<KWMap>();
  body->setKeyValue("del", removed.get());
  body->setKeyValue("add", added.get());
  startRequest("/social/fbdelta", kFriendsDeltaTag, body.get());
}

// ---- requests ----

void TKFacebookManager::dropRequest() {
  // Resetting the reference alone may not end the handler, since startRequest and the callbacks
  // hold references of their own. Invalidating comes first, while the pointer is still there.
  if (m_request) m_request->invalidate();
  m_request.reset();
}

void TKFacebookManager::startRequest(const std::string& route, int tag, KWMap* body) {
  dropRequest();
  TKUser* user = player();
  if (!user) return;
  m_request = KWRef<VGRequestHandler>::adopt(
      new VGRequestHandler(this, TKUtil::userPath(user->getUserId(), route), tag, kKWRequestMethodPost, false));
  // The request may answer before start returns; hold it until then.
  KWRef<VGRequestHandler> request = m_request;
  request->start(body);
}

void TKFacebookManager::vgRequestSucess(VGRequestHandler* handler) {
  // An answer from a request that has been dropped or replaced no longer matches m_request and is
  // ignored.
  if (!handler || handler != m_request.get()) return;
  // The steps below drop m_request while the handler is still in use, so an extra reference keeps
  // it alive until this method returns.
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(handler);
  if (handler->getTag() == kRegisterTag) {
    registerSucceeded();
  } else {
    friendsDeltaSucceeded(handler);
  }
}

void TKFacebookManager::vgRequestFailed(VGRequestHandler* handler, unsigned int code) {
  if (!handler || handler != m_request.get()) return;
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(handler);
  KWLog::log("\n LOG: TKFacebookManager request %d failed with %u", handler->getTag(), code);
  // A failed registration ends in the alert and logout. A failed delta is merely logged, and the
  // connection stays as it is.
  if (handler->getTag() == kRegisterTag) {
    registerFailed(handler, code);
    return;
  }
  // The removed friends stay stored until a later delta.
  m_removedFriends.clear();
  if (m_request.get() == handler) dropRequest();
}

void TKFacebookManager::registerSucceeded() {
  updateFacebookIdOnServer(m_facebookId);
  // The player's fields are filled before facebookConnectFinished, so the delegate sees the new id
  // and name in its callback.
  if (TKUser* user = player()) {
    user->setIsFacebookConnected(true);
    user->setFacebookName(m_facebookName);
    user->setFaceBookId(m_facebookId);
  }
  facebookConnectFinished(true);
  dropRequest();
  // Uses the friends data kept since before the registration; the social layer isn't asked a
  // second time.
  requestServerForFriends();
}

// Picks the text for the error step. 1021 with a name in the reply gives the text naming the other
// profile, and 1022 with a readable reply gives the text about another user. Either code without
// those details gives the general "already registered" text, and other codes give the connection
// text.
void TKFacebookManager::registerFailed(VGRequestHandler* handler, unsigned int code) {
  if (code == kOtherFacebookId || code == kFacebookIdTaken) {
    KWMap* response = responseMapOf(handler);
    if (!response) {
      m_errorText = TKUtil::localisedText("FB_ID_ALREADY_REG_MSG");
    } else {
      auto* action = dynamic_cast<KWMap*>(response->getValueForKey("action_data"));
      const std::string name = action ? action->getStringValueForKey("facebook_name", "") : std::string();
      const std::string id = action ? action->getStringValueForKey("facebook_id", "") : std::string();
      if (code == kOtherFacebookId && !name.empty()) {
        if (TKUser* user = player()) {
          // The server's name and id replace the local ones, because 1021 means the player is
          // already linked to that other profile.
          user->setFacebookName(name);
          user->setFaceBookId(id);
          user->setIsFacebookConnected(true);
        }
        m_errorText =
            KWLocaleManager::formatText(TKUtil::localisedText("ALREADY_REGISTERED_WITH_DIFFERENT_FACEBOOK_ID"), {name});
      } else if (code == kFacebookIdTaken) {
        m_errorText = TKUtil::localisedText("SOME_OTHER_USER_REGISTERED_WITH_THIS_FBID");
      } else {
        m_errorText = TKUtil::localisedText("FB_ID_ALREADY_REG_MSG");
      }
    }
  } else {
    m_errorText = TKUtil::localisedText("NETWORK_MESSAGE_CONNECTION_LOST");
  }
  scheduleErrorStep();
  dropRequest();
}

void TKFacebookManager::friendsDeltaSucceeded(VGRequestHandler* handler) {
  KWMap* response = responseMapOf(handler);
  if (response && response->getBoolValueForKey("has_social_updates", false))
    TKSocialManagerTwo::getSharedInstance()->requestServerForSocialUpdate();
  // Skipped when the delta removed nobody, so deleteData isn't called with an empty list.
  if (!m_removedFriends.empty()) {
    KWRef<KWArray> ids = KWMakeRef<KWArray>();
    for (int64_t id : m_removedFriends) ids->addValue(KWMakeRef<KWLongLong>(id).get());
    TKSocialManagerTwo::getSharedInstance()->deleteData(ids.get());
  }
  TKSocialMessageManager::sharedInstance()->loadUnreadMsgCount();
  m_removedFriends.clear();
  // The calls above may have started another request in the meantime; this check keeps that one
  // from being dropped.
  if (m_request.get() == handler) dropRequest();
}
