// The game's one entry to the social login that the Java side runs: starts the login, turns its
// result into the one SLCUser record and hands it to the feature that asked, and passes on the
// Java side's Facebook services (friends who play, friend list, feed invite, wall posts,
// profile pictures, logout).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "SLCManagerDelegate.h"

class SLCSocialWrapperDelegate;
class SLCUser;

class SLCSocialWrapper : public SLCManagerDelegate {
 public:
  static SLCSocialWrapper* sharedInstance();
  // Drops the shared instance; the next call makes a fresh one (see TKSingletons).
  static void purgeSharedInstance();
  // A delegate that goes away stops being current (nothing happens when there is no wrapper).
  static void delegateDestroyed(SLCSocialWrapperDelegate* delegate);
  // Frees the user it made.
  ~SLCSocialWrapper() override;

  // ---- requests; each one taking a delegate makes it current ----
  // The Java side runs its login process; the user arrives through SLSocialWrapperSuccess, a
  // failed or unreadable login through SLSocialWrapperFailed.
  void initiateProcessWithDelegate(SLCSocialWrapperDelegate* delegate);
  // The same with the Java side's Facebook login.
  void initiateFacebookLoginWithDelegate(SLCSocialWrapperDelegate* delegate);
  // Null before the first successful login.
  SLCUser* getUser() const { return m_user; }
  // Answers of the Java side; false when it cannot be asked.
  bool getIsExistingUser() const;
  bool getIsUserLoginScreen() const;
  bool getIsFacebookLoggedIn() const;
  // The four texts go to the Java wall post unchanged and in this order; no result follows.
  void postMessageOnWall(SLCSocialWrapperDelegate* delegate, const std::string& first, const std::string& second,
                         const std::string& third, const std::string& fourth);
  // The picture comes back as onSocialProffileImageDownload with the same tag, to this delegate
  // even when another has become current since.
  void getProfilePictureForUser(SLCSocialWrapperDelegate* delegate, const std::string& facebookId, int tag);
  // The Java side shows its friend list; the two texts are not used.
  void loadFriendListWithDelegate(SLCSocialWrapperDelegate* delegate, const std::string& unused1,
                                  const std::string& unused2);
  // The result arrives as SLSocialWrapperInstalledFriendsSuccess.
  void getFriendsListWithInstalledGameWithDelegate(SLCSocialWrapperDelegate* delegate);
  // The result arrives as onSocialInviteSuccess.
  void inviteViaFBWithDelegate(SLCSocialWrapperDelegate* delegate);
  // Keeps the current delegate.
  void logoutFB();
  // Hands the record to the Java side to keep, as JSON text.
  void saveUserData(const SLCUser* user);
  void invalidateDelegate() { m_delegate = nullptr; }

  // The last result of the search for friends who play, as the Java side sent it.
  const std::string& getInstalledFriendsFirst() const { return m_installedFriendsFirst; }
  const std::string& getInstalledFriendsSecond() const { return m_installedFriendsSecond; }

  // ---- reports of the Java side (on the engine thread); none clears the delegate ----
  // A picture goes to the delegates that asked for that id and tag, or else to the current one.
  void onLoginSuccess(const std::string& loginText);
  void onLoginFailed(const std::string& reason);
  void onGetInstallGameFriendsSuccess(const std::string& first, const std::string& second);
  void onFacebookConnectionFailed(const std::string& message);
  void onSocialProcessStarted();
  void onSocialProcessEnded();
  void onSocialInviteSuccess(const std::string& text);
  void onSocialProffileImageDownload(const std::string& path, int tag, const std::string& userId);
  void onSocialProfileImageSuccess(const std::string& userId, int tag, const uint32_t* pixels, int width, int height,
                                   int count);

  void socialDidFailed() override;
  void socialDidSucceeded() override;
  void socialInstalledFriendsDidSucceeded();
  void didGetInstalledFBFriends(const std::string&, const std::string&) override {}
  void downloadSuccessWithPath(const std::string&, const std::string&, int) override {}
  void postOnWallSuccess() override {}
  void postOnWallFailed() override {}

  // The JSON text saveUserData hands over.
  static std::string userDataText(const SLCUser* user);

 private:
  SLCSocialWrapper() = default;
  // Takes the delegates waiting for the picture of that id and tag off the list; the current
  // delegate when none waits.
  std::vector<SLCSocialWrapperDelegate*> takePictureAskers(const std::string& userId, int tag);
  void deliverPicture(const std::string& userId, int tag,
                      const std::function<void(SLCSocialWrapperDelegate*)>& deliver);

  SLCSocialWrapperDelegate* m_delegate = nullptr;
  // Picture requests by social id and tag, each with the delegates that asked; a delegate that
  // goes away is taken off.
  std::map<std::pair<std::string, int>, std::vector<SLCSocialWrapperDelegate*>> m_pictureAskers;
  // The askers of the pictures being handed over now, innermost last.
  std::vector<std::vector<SLCSocialWrapperDelegate*>*> m_deliveries;
  SLCUser* m_user = nullptr;
  std::string m_failureReason;
  std::string m_installedFriendsFirst;
  std::string m_installedFriendsSecond;
};
