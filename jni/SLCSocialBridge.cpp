// The social login bridge: calls into "com/vrl/centralizedsocial/CentralizedSocialHelper" and the
// callbacks through which it reports, routed to the wrapper that made the last request.
#include "SLCSocialBridge.h"

#include <jni.h>

#include "KWJniBridge.h"
#include "KWLog.h"
#include "SLCSocialWrapper.h"

namespace {

const char kSocialHelper[] = "com/vrl/centralizedsocial/CentralizedSocialHelper";

// The wrapper the callbacks reach; set by every request that expects a reply.
SLCSocialWrapper* socialWrapperDelegate = nullptr;

}  // namespace

void processLogin(SLCSocialWrapper* wrapper) {
  socialWrapperDelegate = wrapper;
  KWJniBridge::callVoid(kSocialHelper, "processLogin", "()V");
}

bool getIsExistingUserJNI() { return KWJniBridge::callBool(kSocialHelper, "getIsExistingUser", "()Z", false); }

extern "C" JNIEXPORT void JNICALL Java_com_vrl_centralizedsocial_CentralizedSocialHelper_loginSucceed(JNIEnv*, jclass,
                                                                                                      jstring login) {
  KWLog::log("\n LOG: CentralizedSocialHelper_loginSucceed");
  if (socialWrapperDelegate) socialWrapperDelegate->onLoginSuccess(KWJniBridge::textFromJava(login));
}

extern "C" JNIEXPORT void JNICALL Java_com_vrl_centralizedsocial_CentralizedSocialHelper_loginFailed(JNIEnv*, jclass,
                                                                                                     jstring reason) {
  KWLog::log("\n LOG: CentralizedSocialHelper_loginFailed");
  if (socialWrapperDelegate) socialWrapperDelegate->onLoginFailed(KWJniBridge::textFromJava(reason));
}

extern "C" JNIEXPORT void JNICALL
Java_com_vrl_centralizedsocial_CentralizedSocialHelper_facebookConnectionFailed(JNIEnv*, jclass, jstring message) {
  KWLog::log("\n LOG: CentralizedSocialHelper_facebookConnectionFailed");
  if (socialWrapperDelegate) socialWrapperDelegate->onFacebookConnectionFailed(KWJniBridge::textFromJava(message));
}

extern "C" JNIEXPORT void JNICALL Java_com_vrl_centralizedsocial_CentralizedSocialHelper_processStarted(JNIEnv*,
                                                                                                        jclass) {
  KWLog::log("\n LOG: CentralizedSocialHelper_processStarted");
  if (socialWrapperDelegate) socialWrapperDelegate->onSocialProcessStarted();
}

extern "C" JNIEXPORT void JNICALL Java_com_vrl_centralizedsocial_CentralizedSocialHelper_processEnded(JNIEnv*, jclass) {
  KWLog::log("\n LOG: CentralizedSocialHelper_processEnded");
  if (socialWrapperDelegate) socialWrapperDelegate->onSocialProcessEnded();
}
