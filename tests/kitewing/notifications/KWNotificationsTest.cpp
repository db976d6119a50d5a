// Local notifications, the push token and push callbacks, and the Amazon calls.
#include <gtest/gtest.h>

#include <thread>

#include <jni.h>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/amazon/KWAmazonWrapper.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/notifications/KWLocalNotificationWrapper.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/notifications/KWPushNotificationWrapper.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/notifications/KWPushNotificationWrapperDelegate.h"
#include "tests/support/UtilTestFixture.h"
#include "platform/java/LocalNotificationHelper.h"
#include "platform/java/PushNotificationsHelper.h"
#include "platform/jni/JavaEnvironment.h"

extern "C" {
// Declared by hand because these entry points are looked up by name from Java. With C linkage the
// linker does not compare parameter types, so a changed signature in the library has to be
// repeated here.
void Java_com_vrl_kitewing_modules_PushNotificationsHelper_onRegistrationSuccessful(JNIEnv*, jobject, jstring);
void Java_com_vrl_kitewing_modules_PushNotificationsHelper_onRegistrationFailed(JNIEnv*, jobject, jint);
void Java_com_vrl_kitewing_modules_PushNotificationsHelper_onNotificationReceived(JNIEnv*, jobject, jstring);
}

namespace {

using Calls = std::vector<std::vector<std::string>>;

// Class names in JNI form, with slashes. The scripted answers and the recorded calls are both
// filed under them, so they must match the names the wrappers ask for.
const char* const kLocal = "com/vrl/kitewing/modules/LocalNotificationHelper";
const char* const kPush = "com/vrl/kitewing/modules/PushNotificationsHelper";
const char* const kAmazon = "com/vrl/kitewing/modules/AmazonHelper";

class RecordingDelegate : public KWPushNotificationWrapperDelegate {
 public:
  void didRegisterForRemoteNotification(const std::string& token) override { tokens.push_back(token); }
  void didFailToRegisterRemoteNotification(int errorCode) override { errors.push_back(errorCode); }
  // The payload comes with a reference that the receiver has to release. It can be null, and such
  // a notification is counted but leaves lastType as it was.
  void didReceiveNotification(KWMap* payload) override {
    ++received;
    if (payload == nullptr) return;
    lastType = payload->getStringValueForKey("type", "");
    payload->release();
  }
  std::vector<std::string> tokens;
  std::vector<int> errors;
  int received = 0;
  std::string lastType;
};

class KWNotificationsTest : public UtilTestFixture {
 protected:
  // The wrapper is shared by the whole process, while each delegate lives on a test's stack. The
  // pointer is cleared so that no later test or callback follows it to a dead object.
  void TearDown() override {
    KWPushNotificationWrapper::sharedInstance()->setDelegate(nullptr);
    UtilTestFixture::TearDown();
  }

  // Calls an exported callback the way the Java side does, with a string made for it.
  template <typename Callback>
  static void callWithText(Callback callback, const char* text) {
    // The string is deleted as soon as the callback returns, before any drain. The callback
    // therefore has to copy the text for its queued work and must not keep the reference.
    JNIEnv* env = jni::currentEnv();
    jstring java = env->NewStringUTF(text);
    callback(env, nullptr, java);
    env->DeleteLocalRef(java);
  }
};

// All three values cross as strings, so the id 42 is recorded as "42". The percent sign in the
// message must arrive unchanged, which it would not if the text were used as a format.
TEST_F(KWNotificationsTest, ALocalNotificationReachesJavaWithItsTimeIdAndMessage) {
  answer(kLocal, "setNotification", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", jni::Null{});
  answer(kLocal, "cancelNotification", "(Ljava/lang/String;)V", jni::Null{});
  answer(kLocal, "cancelAllNotifications", "()V", jni::Null{});
  KWLocalNotificationWrapper::setLocalNotification("1700003600", 42, "Your crops are ready at 100%!");
  KWLocalNotificationWrapper::cancelLocalNotification(7777);
  KWLocalNotificationWrapper::cancelAllLocalNotifications();
  EXPECT_EQ(calls(kLocal, "setNotification"), (Calls{{"1700003600", "42", "Your crops are ready at 100%!"}}));
  EXPECT_EQ(calls(kLocal, "cancelNotification"), (Calls{{"7777"}}));
  // The nested empty braces mean one call without arguments, not an absence of calls.
  EXPECT_EQ(calls(kLocal, "cancelAllNotifications"), (Calls{{}}));
}

// The id identifies a notification: the second one with 3333 replaces the first, time and message
// included. With 7777 cancelled, one entry is left.
TEST_F(KWNotificationsTest, TheDesktopKeepsWhatIsScheduled) {
  script().useDesktop(javaside::kLocalNotificationHelper);
  KWLocalNotificationWrapper::setLocalNotification("1700259200", 3333, "We miss you");
  KWLocalNotificationWrapper::setLocalNotification("1700604800", 7777, "Your farm waits");
  KWLocalNotificationWrapper::setLocalNotification("1700700000", 3333, "Come back");
  KWLocalNotificationWrapper::cancelLocalNotification(7777);
  const auto scheduled = javaside::LocalNotificationHelper::scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].id, "3333");
  EXPECT_EQ(scheduled[0].fireTime, "1700700000");
  EXPECT_EQ(scheduled[0].message, "Come back");
  KWLocalNotificationWrapper::cancelAllLocalNotifications();
  EXPECT_TRUE(javaside::LocalNotificationHelper::scheduled().empty());
}

// With the Java classes gone, the calls that return nothing have only to come back. The token has
// a result to check: it falls back to an empty string.
TEST_F(KWNotificationsTest, MissingHelpersDoNothing) {
  removeClass(kLocal);
  removeClass(kAmazon);
  removeClass(kPush);
  KWLocalNotificationWrapper::setLocalNotification("1", 1, "m");
  KWLocalNotificationWrapper::cancelAllLocalNotifications();
  KWAmazonWrapper::showAchivement();
  EXPECT_EQ(KWPushNotificationWrapper::sharedInstance()->getToken(), "");
}

TEST_F(KWNotificationsTest, TheTokenComesFromTheJavaSide) {
  answer(kPush, "getGCMToken", "()Ljava/lang/String;", "token-123");
  EXPECT_EQ(KWPushNotificationWrapper::sharedInstance()->getToken(), "token-123");
  // The changed answer shows at once, so the token is asked for on every call and not remembered.
  // A null string from Java becomes an empty one.
  answer(kPush, "getGCMToken", "()Ljava/lang/String;", jni::Null{});
  EXPECT_EQ(KWPushNotificationWrapper::sharedInstance()->getToken(), "");
}

// Four callbacks are queued and then delivered by one drain. The text that is not JSON still
// counts as received, making two, but lastType stays at gift because it brings no payload to read
// a type from.
TEST_F(KWNotificationsTest, PushCallbacksReachASetDelegate) {
  RecordingDelegate delegate;
  KWPushNotificationWrapper::sharedInstance()->setDelegate(&delegate);
  callWithText(Java_com_vrl_kitewing_modules_PushNotificationsHelper_onRegistrationSuccessful, "tok");
  Java_com_vrl_kitewing_modules_PushNotificationsHelper_onRegistrationFailed(jni::currentEnv(), nullptr, -3);
  callWithText(Java_com_vrl_kitewing_modules_PushNotificationsHelper_onNotificationReceived, "{\"type\":\"gift\"}");
  callWithText(Java_com_vrl_kitewing_modules_PushNotificationsHelper_onNotificationReceived, "not json");
  EXPECT_TRUE(delegate.tokens.empty()) << "the wrapper is reached on the engine thread only";
  drain();
  EXPECT_EQ(delegate.tokens, std::vector<std::string>{"tok"});
  EXPECT_EQ(delegate.errors, std::vector<int>{-3});
  EXPECT_EQ(delegate.received, 2);
  EXPECT_EQ(delegate.lastType, "gift");
}

// The push service reports on a thread of its own; the wrapper hears of it on the engine thread.
TEST_F(KWNotificationsTest, TheJavaSidesPushEventsArriveOnTheEngineThread) {
  RecordingDelegate delegate;
  KWPushNotificationWrapper::sharedInstance()->setDelegate(&delegate);
  // Joined before the first check, so the events are certainly queued by then, and the empty token
  // list shows that the service thread did not call the delegate itself.
  std::thread service([] {
    javaside::PushNotificationsHelper::postRegistrationSuccessful("posted-token");
    javaside::PushNotificationsHelper::postRegistrationFailed(12);
    javaside::PushNotificationsHelper::postNotificationReceived("{\"type\":\"daily\"}");
  });
  service.join();
  EXPECT_TRUE(delegate.tokens.empty());
  drain();
  EXPECT_EQ(delegate.tokens, std::vector<std::string>{"posted-token"});
  EXPECT_EQ(delegate.errors, std::vector<int>{12});
  EXPECT_EQ(delegate.lastType, "daily");
}

TEST_F(KWNotificationsTest, PushCallbacksWithoutADelegateEndInTheWrapper) {
  callWithText(Java_com_vrl_kitewing_modules_PushNotificationsHelper_onRegistrationSuccessful, "tok");
  callWithText(Java_com_vrl_kitewing_modules_PushNotificationsHelper_onNotificationReceived, "{\"a\":1}");
  EXPECT_NE(KWPushNotificationWrapper::sharedInstance(), nullptr);
}

// Calls are recorded under the Java method names, which are matched by spelling: posttoAmazon on
// the native side calls postToAmazon, and showAchivement is written alike on both.
TEST_F(KWNotificationsTest, AmazonCallsPassTheirTexts) {
  const char* const two = "(Ljava/lang/String;Ljava/lang/String;)V";
  answer(kAmazon, "loadFromAmazon", "(Ljava/lang/String;)V", jni::Null{});
  answer(kAmazon, "postToAmazon", two, jni::Null{});
  answer(kAmazon, "showAchivement", "()V", jni::Null{});
  answer(kAmazon, "incrementAchievement", two, jni::Null{});
  KWAmazonWrapper::loadFromAmazon("key");
  KWAmazonWrapper::posttoAmazon("first", "second");
  KWAmazonWrapper::showAchivement();
  // The number is sent as text without needless zeros: 100.0f becomes "100", while 37.5f keeps its
  // fraction as "37.5".
  KWAmazonWrapper::incrementAchievement("ach_farmer", 100.0f);
  KWAmazonWrapper::incrementAchievement("ach_farmer", 37.5f);
  EXPECT_EQ(calls(kAmazon, "loadFromAmazon"), (Calls{{"key"}}));
  EXPECT_EQ(calls(kAmazon, "postToAmazon"), (Calls{{"first", "second"}}));
  EXPECT_EQ(calls(kAmazon, "showAchivement"), (Calls{{}}));
  EXPECT_EQ(calls(kAmazon, "incrementAchievement"), (Calls{{"ach_farmer", "100"}, {"ach_farmer", "37.5"}}));
}

}  // namespace
