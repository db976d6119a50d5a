// KWPushNotificationWrapper: the token call and the exported push callbacks of the Java side.
#include "KWPushNotificationWrapper.h"

#include <jni.h>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniBridge.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniCallback.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KWPushNotificationWrapperDelegate.h"

namespace {
// Connects the Java push helper with one optional delegate. Java calls the exported functions
// below, which copy their argument and post a task to the engine thread; the task looks up the
// shared wrapper, and the wrapper calls the delegate. One mutex guards the shared instance and
// another guards each wrapper's delegate pointer. Events that find no delegate are dropped, so the
// delegate must be set before they are delivered.
const char* const kHelper = "com/vrl/kitewing/modules/PushNotificationsHelper";
std::mutex sInstanceMutex;
}  // namespace

KWPushNotificationWrapper* KWPushNotificationWrapper::sInstance_ = nullptr;

KWPushNotificationWrapper* KWPushNotificationWrapper::sharedInstance() {
  // The lock covers both the test and the creation, so two threads asking at once cannot make two
  // instances.
  std::lock_guard<std::mutex> lock(sInstanceMutex);
  if (sInstance_ == nullptr) sInstance_ = new KWPushNotificationWrapper();
  return sInstance_;
}

void KWPushNotificationWrapper::purgeSharedInstance() {
  KWPushNotificationWrapper* instance;
  {
    // The pointer is detached under the lock and deleted after it, so a later sharedInstance()
    // builds a new wrapper, which starts without a delegate. Pointers obtained earlier dangle
    // after this call.
    std::lock_guard<std::mutex> lock(sInstanceMutex);
    instance = sInstance_;
    sInstance_ = nullptr;
  }
  delete instance;
}

std::string KWPushNotificationWrapper::getToken() const {
  return KWJniBridge::callText(kHelper, "getGCMToken", "()Ljava/lang/String;", "");
}

void KWPushNotificationWrapper::setDelegate(KWPushNotificationWrapperDelegate* delegate) {
  std::lock_guard<std::mutex> lock(mutex_);
  delegate_ = delegate;
}

KWPushNotificationWrapperDelegate* KWPushNotificationWrapper::currentDelegate() {
  std::lock_guard<std::mutex> lock(mutex_);
  return delegate_;
}

void KWPushNotificationWrapper::applicationDidRegisterForRemoteNotification(const std::string& token) {
  // The pointer is copied under the lock and called after the lock is released. The delegate may
  // therefore call setDelegate from its callback without deadlocking on the non-recursive mutex.
  KWPushNotificationWrapperDelegate* delegate = currentDelegate();
  if (delegate != nullptr) delegate->didRegisterForRemoteNotification(token);
}

void KWPushNotificationWrapper::applicationDidFailedToRegisterRemoteNotification(int errorCode) {
  KWPushNotificationWrapperDelegate* delegate = currentDelegate();
  if (delegate != nullptr) delegate->didFailToRegisterRemoteNotification(errorCode);
}

void KWPushNotificationWrapper::applicationDidReceiveNotification(const std::string& json) {
  KWPushNotificationWrapperDelegate* delegate = currentDelegate();
  // This returns before parsing because the parsed map is handed over with its one reference;
  // without a delegate nobody would release it.
  if (delegate == nullptr) return;
  delegate->didReceiveNotification(KWJsonUtil::createKWMapFromString(json));
}

// The push callbacks are static natives: they receive the Java class. Each copies what Java passed
// and reaches the wrapper on the engine thread.
extern "C" JNIEXPORT void JNICALL Java_com_vrl_kitewing_modules_PushNotificationsHelper_onRegistrationSuccessful(
    JNIEnv*, jclass, jstring token) {
  KWJniCallback::guard("PushNotificationsHelper.onRegistrationSuccessful", [&] {
    std::string text = KWJniBridge::textFromJava(token);
    // The text is captured by value because the task can outlive this call, while the jstring is a
    // local reference that is valid only until the native function returns.
    KWJniCallback::toEngineThread("PushNotificationsHelper.onRegistrationSuccessful", [text] {
      KWPushNotificationWrapper::sharedInstance()->applicationDidRegisterForRemoteNotification(text);
    });
  });
}

extern "C" JNIEXPORT void JNICALL Java_com_vrl_kitewing_modules_PushNotificationsHelper_onRegistrationFailed(
    JNIEnv*, jclass, jint errorCode) {
  // The error code is a plain number that the task copies, so there is no Java string to convert
  // first.
  KWJniCallback::toEngineThread("PushNotificationsHelper.onRegistrationFailed", [errorCode] {
    KWPushNotificationWrapper::sharedInstance()->applicationDidFailedToRegisterRemoteNotification(
        static_cast<int>(errorCode));
  });
}

extern "C" JNIEXPORT void JNICALL Java_com_vrl_kitewing_modules_PushNotificationsHelper_onNotificationReceived(
    JNIEnv*, jclass, jstring json) {
  KWJniCallback::guard("PushNotificationsHelper.onNotificationReceived", [&] {
    std::string text = KWJniBridge::textFromJava(json);
    KWJniCallback::toEngineThread("PushNotificationsHelper.onNotificationReceived", [text] {
      KWPushNotificationWrapper::sharedInstance()->applicationDidReceiveNotification(text);
    });
  });
}
