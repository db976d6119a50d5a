// TKFacebookManager: the connected flag and the waiting connect delegate.
#include "TKFacebookManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "services/social/SLCSocialWrapper.h"
#include "Classes/GameState/TKGameState.h"
#include "TKSocialManagerDelegate.h"
#include "Classes/GameState/TKUser.h"

namespace {
KWSharedSlot<TKFacebookManager> sShared;
}  // namespace

TKFacebookManager* TKFacebookManager::getSharedInstance() {
  return sShared.get([] { return new TKFacebookManager(); });
}

void TKFacebookManager::purgeSharedInstance() { sShared.purge(); }

void TKFacebookManager::forgetDelegate(TKSocialManagerDelegate* delegate) {
  TKFacebookManager* manager = sShared.existing();
  if (manager && manager->m_delegate.get() == delegate) manager->m_delegate.reset();
}

void TKFacebookManager::setIsFacebookConnected(bool connected) {
  m_connected = connected;
  if (connected) return;
  if (TKUser* user = TKGameState::sharedGameState()->getUser()) user->setIsFacebookConnected(false);
}

void TKFacebookManager::facebookConnectWithDelegate(TKSocialManagerDelegate* delegate) {
  m_delegate = delegate;
  if (m_connected) {
    facebookConnectFinished(true);
    return;
  }
  KWLog::log("\n LOG: TKFacebookManager::facebookConnectWithDelegate waiting for the connect");
}

void TKFacebookManager::facebookConnectFinished(bool success) {
  if (success) m_connected = true;
  TKSocialManagerDelegate* delegate = m_delegate.get();
  m_delegate.reset();
  if (!delegate) return;
  if (success) {
    delegate->onFacebookConnectSuccess();
  } else {
    delegate->onFacebookConnectFailed();
  }
}

void TKFacebookManager::logoutFacebook() { SLCSocialWrapper::sharedInstance()->logoutFB(); }
