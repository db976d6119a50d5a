// KWPushNotificationWrapper: the push registration token from the Java side, and the Java side's
// push callbacks passed on to an optional delegate on the thread they arrive on.
#pragma once

#include <mutex>
#include <string>

class KWPushNotificationWrapperDelegate;

class KWPushNotificationWrapper {
 public:
  static KWPushNotificationWrapper* sharedInstance();
  // Drops the shared instance; the next call makes a fresh one (see TKSingletons).
  static void purgeSharedInstance();

  // The push registration token; empty text when the Java side has none.
  std::string getToken() const;
  // The receiver is not owned; null removes it.
  void setDelegate(KWPushNotificationWrapperDelegate* delegate);

  void applicationDidRegisterForRemoteNotification(const std::string& token);
  void applicationDidFailedToRegisterRemoteNotification(int errorCode);
  void applicationDidReceiveNotification(const std::string& json);

 private:
  KWPushNotificationWrapper() = default;

  KWPushNotificationWrapperDelegate* currentDelegate();

  static KWPushNotificationWrapper* sInstance_;
  std::mutex mutex_;  // the Java side may call back on any thread
  KWPushNotificationWrapperDelegate* delegate_ = nullptr;
};
