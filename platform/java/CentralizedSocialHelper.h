// "com/vrl/centralizedsocial/CentralizedSocialHelper": the social login and its Facebook
// services. It reports through the native callbacks loginSucceed(String), loginFailed(String),
// facebookConnectionFailed(String), processStarted(), processEnded(),
// getInstallGameFriendsSuccess(String, String) and socialInviteSuccess(String).
// The desktop has no Facebook: a login answers with the saved user or the settings' account,
// Facebook requests are logged, queries answer false and the friends who play and the player's
// profile are the settings' "facebookFriends" and "facebookProfile" (empty texts without them).
#pragma once

#include "platform/java/HelperClass.h"

#include <string>

namespace javaside {

extern const char* const kCentralizedSocialHelper;

class CentralizedSocialHelper {
 public:
  static const HelperClass& helperClass();

  // The text of the last saveUser (empty when none since install).
  static std::string savedUser();
};

}  // namespace javaside
