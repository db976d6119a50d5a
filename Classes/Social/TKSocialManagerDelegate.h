// TKSocialManagerDelegate: what waits for the result of a Facebook connect started through the
// Facebook manager.
#pragma once

class TKSocialManagerDelegate {
 public:
  virtual ~TKSocialManagerDelegate() = default;

  virtual void onFacebookConnectSuccess() = 0;
  virtual void onFacebookConnectFailed() = 0;
};
