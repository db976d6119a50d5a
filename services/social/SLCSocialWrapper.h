// The game's one entry to the social login that the Java side runs: starts the login, turns its
// result into the one SLCUser record and hands it to the feature that asked.
#pragma once

#include <string>

#include "SLCManagerDelegate.h"

class SLCSocialWrapperDelegate;
class SLCUser;

class SLCSocialWrapper : public SLCManagerDelegate {
 public:
  static SLCSocialWrapper* sharedInstance();
  // Drops the shared instance; the next call makes a fresh one (see TKSingletons).
  static void purgeSharedInstance();
  // Frees the user it made.
  ~SLCSocialWrapper() override;

  // The delegate becomes current and the Java side runs its login process; the user arrives
  // through SLSocialWrapperSuccess, a failed or cancelled login through SLSocialWrapperFailed.
  void initiateProcessWithDelegate(SLCSocialWrapperDelegate* delegate);
  // Whether the player had an account before this login (false when the Java side cannot say).
  bool getIsExistingUser() const;
  // Null before the first successful login.
  SLCUser* getUser() const { return m_user; }
  void invalidateDelegate() { m_delegate = nullptr; }

  // Reports of the Java side.
  void onLoginSuccess(const std::string& loginText);
  void onLoginFailed(const std::string& reason);
  void onFacebookConnectionFailed(const std::string& message);
  void onSocialProcessStarted();
  void onSocialProcessEnded();

  void socialDidFailed() override;
  void socialDidSucceeded() override;
  void didGetInstalledFBFriends(const std::string&, const std::string&) override {}
  void downloadSuccessWithPath(const std::string&, const std::string&, int) override {}
  void postOnWallSuccess() override {}
  void postOnWallFailed() override {}

 private:
  SLCSocialWrapper() = default;

  SLCSocialWrapperDelegate* m_delegate = nullptr;
  SLCUser* m_user = nullptr;
  std::string m_failureReason;
};
