// TKFacebookManager: the player's Facebook connection and the one delegate waiting for a connect.
// Here so far: the connected flag, the waiting delegate and the delivery of a connect's result,
// and the logout through the social wrapper. Not built yet: starting the connect through the
// partner SDK or the social wrapper, the cached friends and the login-error alert.
#pragma once

#include "platform/engine/Ref.h"

class TKSocialManagerDelegate;

class TKFacebookManager : public engine::Ref {
 public:
  // Made on first use.
  static TKFacebookManager* getSharedInstance();
  // Drops the shared instance (see TKSingletons).
  static void purgeSharedInstance();

  bool getIsFacebookConnected() const { return m_connected; }
  // False also marks the player as not connected to Facebook.
  void setIsFacebookConnected(bool connected);

  // Keeps the delegate (not retained) until the connect's result; when already connected it
  // hears onFacebookConnectSuccess at once.
  void facebookConnectWithDelegate(TKSocialManagerDelegate* delegate);
  // The connect's result: the waiting delegate, if any, hears it (once).
  void facebookConnectFinished(bool success);
  // Logs out through the social wrapper.
  void logoutFacebook();

  TKSocialManagerDelegate* getDelegate() const { return m_delegate.get(); }
  void nullifySocialManagerDelegate() { m_delegate.reset(); }
  // A delegate that stops waiting: the manager, when there is one, forgets it. One that goes is
  // forgotten by itself.
  static void forgetDelegate(TKSocialManagerDelegate* delegate);

 private:
  TKFacebookManager() = default;

  bool m_connected = false;
  // The one waiting for the connect; it may go first.
  engine::WeakPtr<TKSocialManagerDelegate> m_delegate;
};
