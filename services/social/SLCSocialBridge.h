// Bridge functions of the social login: the static calls into the Java social helper
// "com/vrl/centralizedsocial/CentralizedSocialHelper" (and the profile picture of
// "com/vrl/kitewing/modules/UtilHelper"), made in jni/SLCSocialBridge.cpp. A missing method does
// nothing and a query answers false. Results come back through the exported callbacks there,
// which reach the wrapper that the calls marked "target" pointed them at.
#pragma once

#include <string>

class SLCSocialWrapper;

void processLogin(SLCSocialWrapper* wrapper);    // target
void processFBlogin(SLCSocialWrapper* wrapper);  // target
void processFBlogout();
void logout();
bool getIsFacebookLoggedInJNI();
bool getIsExistingUserJNI();
bool getIsUserLoginScreenJNI();
void saveUserJNI(const std::string& userText);
void postMessageOnWallJNI(const std::string& first, const std::string& second, const std::string& third,
                          const std::string& fourth);
void getFBProfilePicJNI(SLCSocialWrapper* wrapper, int tag, const std::string& facebookId);  // target
void showFriendList();
void getInstalledGameFriendsList(SLCSocialWrapper* wrapper);  // target
void inviteViaFbFeed(SLCSocialWrapper* wrapper);              // target
// The callbacks stop reaching the wrapper (it is going away).
void forgetSocialWrapper(SLCSocialWrapper* wrapper);
