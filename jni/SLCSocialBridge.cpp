// The social login bridge: calls into "com/vrl/centralizedsocial/CentralizedSocialHelper" and the
// callbacks through which it reports, routed to the wrapper that made the last request.
#include "services/social/SLCSocialBridge.h"

#include <jni.h>

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniBridge.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniCallback.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "services/social/SLCSocialWrapper.h"

namespace {

// JNI class names use slashes rather than dots. The exported functions below spell the same two
// classes with underscores, so renaming a Java class means changing both its string here and those
// function names.
const char kSocialHelper[] = "com/vrl/centralizedsocial/CentralizedSocialHelper";
const char kUtilHelper[] = "com/vrl/kitewing/modules/UtilHelper";

// The wrapper the callbacks reach; set by every request that expects a reply.
SLCSocialWrapper* socialWrapperDelegate = nullptr;

}  // namespace

// The target is set before the Java call, so a report made while Java is still working on the
// login already finds this wrapper. There is one target for all requests, and a null wrapper makes
// later reports drop silently.
void processLogin(SLCSocialWrapper* wrapper) {
  socialWrapperDelegate = wrapper;
  KWJniBridge::callVoid(kSocialHelper, "processLogin", "()V");
}

bool getIsExistingUserJNI() { return KWJniBridge::callBool(kSocialHelper, "getIsExistingUser", "()Z", false); }

namespace {

using TextReport = void (SLCSocialWrapper::*)(const std::string&);
using EventReport = void (SLCSocialWrapper::*)();

// Each callback copies what Java passed and reaches the wrapper on the engine thread.
void reportText(const char* name, jstring text, TextReport report) {
  // A jstring is a local reference that ends with this native call, so the text is turned into a
  // std::string here and not in the queued task. The outer lambda can capture by reference because
  // its work belongs to this call; the inner one outlives it and captures by value.
  KWJniCallback::guard(name, [&] {
    std::string value = KWJniBridge::textFromJava(text);
    // Only the pointer of name is captured, not its characters, so callers have to pass a string
    // literal or other storage that never goes away.
    KWJniCallback::toEngineThread(name, [name, value, report] {
      KWLog::log("\n LOG: CentralizedSocialHelper_%s", name);
      // The target is read when the task runs, not when Java reported. A wrapper forgotten in
      // between gets nothing, and one that made a newer request gets the report instead. The
      // target stays set afterwards, so one login can deliver its start, its result and its end to
      // the same wrapper.
      if (socialWrapperDelegate) (socialWrapperDelegate->*report)(value);
    });
  });
}

void reportEvent(const char* name, EventReport report) {
  // There is no Java object to copy here, only two plain pointers, so the task is queued directly
  // without the guard that reportText needs.
  KWJniCallback::toEngineThread(name, [name, report] {
    KWLog::log("\n LOG: CentralizedSocialHelper_%s", name);
    if (socialWrapperDelegate) (socialWrapperDelegate->*report)();
  });
}

}  // namespace

// The JVM finds this function by its exported name, built from package, class and method, and the
// jclass argument marks the Java method as static. A changed name still compiles and fails only
// when Java makes the call.
extern "C" JNIEXPORT void JNICALL Java_com_vrl_centralizedsocial_CentralizedSocialHelper_loginSucceed(JNIEnv*, jclass,
                                                                                                      jstring login) {
  reportText("loginSucceed", login, &SLCSocialWrapper::onLoginSuccess);
}

extern "C" JNIEXPORT void JNICALL Java_com_vrl_centralizedsocial_CentralizedSocialHelper_loginFailed(JNIEnv*, jclass,
                                                                                                     jstring reason) {
  reportText("loginFailed", reason, &SLCSocialWrapper::onLoginFailed);
}

extern "C" JNIEXPORT void JNICALL
Java_com_vrl_centralizedsocial_CentralizedSocialHelper_facebookConnectionFailed(JNIEnv*, jclass, jstring message) {
  reportText("facebookConnectionFailed", message, &SLCSocialWrapper::onFacebookConnectionFailed);
}

extern "C" JNIEXPORT void JNICALL Java_com_vrl_centralizedsocial_CentralizedSocialHelper_processStarted(JNIEnv*,
                                                                                                        jclass) {
  reportEvent("processStarted", &SLCSocialWrapper::onSocialProcessStarted);
}

extern "C" JNIEXPORT void JNICALL Java_com_vrl_centralizedsocial_CentralizedSocialHelper_processEnded(JNIEnv*, jclass) {
  reportEvent("processEnded", &SLCSocialWrapper::onSocialProcessEnded);
}

// ---- Facebook services and the saved user ----

void processFBlogin(SLCSocialWrapper* wrapper) {
  // Shares its target with processLogin. If wrapper A calls processLogin and B calls this before
  // A's answer is delivered, both answers reach B.
  socialWrapperDelegate = wrapper;
  KWJniBridge::callVoid(kSocialHelper, "loginFacebook", "()V");
}

// Takes no wrapper and leaves the target alone, so a report Java makes because of it goes to
// whoever made the last request, or nowhere if that wrapper has been forgotten.
void processFBlogout() { KWJniBridge::callVoid(kSocialHelper, "logoutFacebook", "()V"); }

void logout() { KWJniBridge::callVoid(kSocialHelper, "logout", "()V"); }

bool getIsFacebookLoggedInJNI() {
  return KWJniBridge::callBool(kSocialHelper, "getIsFacebookLoggedIn", "()Z", false);
}

bool getIsUserLoginScreenJNI() { return KWJniBridge::callBool(kSocialHelper, "getIsUserLoginScreen", "()Z", false); }

void saveUserJNI(const std::string& userText) {
  KWJniBridge::callVoid(kSocialHelper, "saveUser", "(Ljava/lang/String;)V", userText);
}

void postMessageOnWallJNI(const std::string& first, const std::string& second, const std::string& third,
                          const std::string& fourth) {
  // The signature needs one Ljava/lang/String; for each argument after it, four here. JNI looks
  // methods up by name and signature together, so a count that differs from the Java method finds
  // nothing.
  KWJniBridge::callVoid(kSocialHelper, "postMsgToFacebookWall",
                        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", first, second,
                        third, fourth);
}

void getFBProfilePicJNI(SLCSocialWrapper* wrapper, int tag, const std::string& facebookId) {
  socialWrapperDelegate = wrapper;
  // The signature puts the int before the text, so tag has to come first. nativeFbUserName, on the
  // same Java class, also carries a tag and an id, which lets a receiver tell several pictures
  // apart.
  KWJniBridge::callVoid(kUtilHelper, "getPictureForFacebookId", "(ILjava/lang/String;)V", tag, facebookId);
}

void showFriendList() { KWJniBridge::callVoid(kSocialHelper, "showFriendsList", "()V"); }

void getInstalledGameFriendsList(SLCSocialWrapper* wrapper) {
  socialWrapperDelegate = wrapper;
  KWJniBridge::callVoid(kSocialHelper, "getInstalledGameFriendsList", "()V");
}

void inviteViaFbFeed(SLCSocialWrapper* wrapper) {
  socialWrapperDelegate = wrapper;
  KWJniBridge::callVoid(kSocialHelper, "inviteViaFbFeed", "()V");
}

// A wrapper has to call this before it is destroyed, or the next report would call through a
// dangling pointer. The comparison protects a newer owner: if A asked and then B asked, forgetting
// A leaves B as the target. The pointer has no lock and the reports read it on the engine thread,
// so it should be changed there too.
void forgetSocialWrapper(SLCSocialWrapper* wrapper) {
  if (socialWrapperDelegate == wrapper) socialWrapperDelegate = nullptr;
}

namespace {

// The wrapper's handler with the values copied from Java, on the engine thread, when there is a
// wrapper to reach.
template <class Handler>
void reachWrapper(const char* name, Handler handler) {
  // The handler is copied into the task, so whatever it captures must be held by value. Being a
  // template, this takes handlers of any argument list, where reportText is bound to one text.
  KWJniCallback::toEngineThread(name, [name, handler] {
    KWLog::log("\n LOG: CentralizedSocialHelper_%s", name);
    if (socialWrapperDelegate) handler(socialWrapperDelegate);
  });
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_vrl_centralizedsocial_CentralizedSocialHelper_getInstallGameFriendsSuccess(
    JNIEnv*, jclass, jstring first, jstring second) {
  KWJniCallback::guard("getInstallGameFriendsSuccess", [&] {
    std::string a = KWJniBridge::textFromJava(first);
    std::string b = KWJniBridge::textFromJava(second);
    reachWrapper("getInstallGameFriendsSuccess",
                 [a, b](SLCSocialWrapper* wrapper) { wrapper->onGetInstallGameFriendsSuccess(a, b); });
  });
}

JNIEXPORT void JNICALL Java_com_vrl_centralizedsocial_CentralizedSocialHelper_socialInviteSuccess(JNIEnv*, jclass,
                                                                                                 jstring text) {
  reportText("socialInviteSuccess", text, &SLCSocialWrapper::onSocialInviteSuccess);
}

// The pixels, their count and the two sizes are not used: the picture is read from the file.
JNIEXPORT void JNICALL Java_com_vrl_kitewing_modules_UtilHelper_nativeFbUserName(JNIEnv*, jclass, jintArray, jint,
                                                                                jint, jint, jstring facebookId,
                                                                                jint tag, jstring path) {
  KWJniCallback::guard("UtilHelper.nativeFbUserName", [&] {
    std::string userId = KWJniBridge::textFromJava(facebookId);
    std::string file = KWJniBridge::textFromJava(path);
    const int pictureTag = static_cast<int>(tag);
    KWJniCallback::toEngineThread("UtilHelper.nativeFbUserName", [userId, file, pictureTag] {
      KWLog::log("\n LOG: UtilHelper_nativeFbUserName tag %d", pictureTag);
      // The order changes on the way: Java passes id, tag and path, while the wrapper takes path,
      // tag and id. Both texts are std::string, so swapping them would still compile.
      if (socialWrapperDelegate) socialWrapperDelegate->onSocialProffileImageDownload(file, pictureTag, userId);
    });
  });
}

}  // extern "C"
