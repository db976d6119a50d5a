// The social login bridge: calls into "com/vrl/centralizedsocial/CentralizedSocialHelper" and the
// callbacks through which it reports, routed to the wrapper that made the last request.
#include "SLCSocialBridge.h"

#include <jni.h>

#include "KWJniBridge.h"
#include "KWJniCallback.h"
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

namespace {

using TextReport = void (SLCSocialWrapper::*)(const std::string&);
using EventReport = void (SLCSocialWrapper::*)();

// Each callback copies what Java passed and reaches the wrapper on the engine thread.
void reportText(const char* name, jstring text, TextReport report) {
  KWJniCallback::guard(name, [&] {
    std::string value = KWJniBridge::textFromJava(text);
    KWJniCallback::toEngineThread(name, [name, value, report] {
      KWLog::log("\n LOG: CentralizedSocialHelper_%s", name);
      if (socialWrapperDelegate) (socialWrapperDelegate->*report)(value);
    });
  });
}

void reportEvent(const char* name, EventReport report) {
  KWJniCallback::toEngineThread(name, [name, report] {
    KWLog::log("\n LOG: CentralizedSocialHelper_%s", name);
    if (socialWrapperDelegate) (socialWrapperDelegate->*report)();
  });
}

}  // namespace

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
