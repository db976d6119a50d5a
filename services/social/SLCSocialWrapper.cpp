// The social login wrapper: the login request and the login result read into the user record.
// The user key is the player's credential on the game server, so it never reaches the log.
#include "SLCSocialWrapper.h"

#include "KWJsonUtil.h"
#include "KWLog.h"
#include "KWMap.h"
#include "KWRef.h"
#include "KWSharedSlot.h"
#include "KWUtil.h"
#include "SLCSocialBridge.h"
#include "SLCSocialWrapperDelegate.h"
#include "SLCUser.h"

namespace {
KWSharedSlot<SLCSocialWrapper> sShared;
}  // namespace

SLCSocialWrapper* SLCSocialWrapper::sharedInstance() {
  return sShared.get([] { return new SLCSocialWrapper(); });
}

void SLCSocialWrapper::purgeSharedInstance() { sShared.purge(); }

void SLCSocialWrapper::initiateProcessWithDelegate(SLCSocialWrapperDelegate* delegate) {
  m_delegate = delegate;
  processLogin(this);
}

SLCSocialWrapper::~SLCSocialWrapper() { delete m_user; }

bool SLCSocialWrapper::getIsExistingUser() const { return getIsExistingUserJNI(); }

void SLCSocialWrapper::onLoginSuccess(const std::string& loginText) {
  KWRef<KWMap> login = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(loginText));
  if (!login) {
    KWLog::log("\n LOG: SLCSocialWrapper::onLoginSuccess the login result is not a JSON object");
    onLoginFailed("unreadable login result");
    return;
  }
  auto text = [&login](const char* key) { return login->getStringValueForKey(key, ""); };
  if (!m_user) m_user = new SLCUser();
  m_user->setUserKey(text("id"));
  m_user->setInviteCode(text("inviteCode"));
  m_user->setUserName(text("username"));
  m_user->setUserEmail(text("email"));
  m_user->setFBID(text("fbId"));
  m_user->setFBName(text("fbName"));
  m_user->setJoiningDate(text("joiningDate"));
  m_user->setUserType(KWUtil::stringToInt(text("userType")));
  KWLog::log("\n LOG: SLCSocialWrapper::onLoginSuccess user type %d, login type %s", m_user->getUserType(),
             text("loginType").c_str());
  socialDidSucceeded();
}

void SLCSocialWrapper::onLoginFailed(const std::string& reason) {
  KWLog::log("\n LOG: SLCSocialWrapper::onLoginFailed %s", reason.c_str());
  m_failureReason = reason;
  socialDidFailed();
}

void SLCSocialWrapper::onFacebookConnectionFailed(const std::string& message) {
  if (m_delegate) m_delegate->facebookConnectionFailed(message);
}

void SLCSocialWrapper::onSocialProcessStarted() {
  if (m_delegate) m_delegate->socialProcessStarted();
}

void SLCSocialWrapper::onSocialProcessEnded() {
  if (m_delegate) m_delegate->socialProcessEnded();
}

void SLCSocialWrapper::socialDidFailed() {
  if (m_delegate) m_delegate->SLSocialWrapperFailed(m_failureReason);
}

void SLCSocialWrapper::socialDidSucceeded() {
  if (m_delegate && m_user) m_delegate->SLSocialWrapperSuccess(m_user);
}
