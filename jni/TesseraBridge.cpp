// Calls to the partner SDK's classes; its purchase callbacks turned into records for the
// purchase bridge, its events, Facebook and Google+ reports routed to the TesseraX made their
// target, and the identity service's answers to the friend-code manager that asked last.
#include "services/tessera/TesseraBridge.h"

#include <jni.h>

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/inapp/KWAndroidInAppStruct.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/inapp/KWInAppCWrapper.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniBridge.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniCallback.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "services/tessera/TesseraFriendCodeManager.h"
#include "services/tessera/TesseraX.h"

namespace {
// The class paths must agree with the exported names below, where the same package and classes
// appear with underscores. The Google+ class has callbacks but no constant, since the Google+
// calls here go through the events class.
const char* const kTesseraInAppHelper = "com/larkspurplay/tessera/TesseraInAppHelper";
const char* const kTesseraIdentityHelper = "com/larkspurplay/tessera/TesseraIdentityHelper";
const char* const kTesseraEventsHelper = "com/larkspurplay/tessera/TesseraEventsHelper";
const char* const kTesseraFacebookHelper = "com/larkspurplay/tessera/TesseraFacebookHelper";
// Four texts in, nothing out. A call that uses it has to pass exactly four strings after it.
const char* const kFourTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// The target of the events, Facebook and Google+ reports; never cleared while it lives.
TesseraX* tesseraWrapperDelegate_ = nullptr;
// The manager that sent the last identity request.
TesseraFriendCodeManager* networkDelegate = nullptr;

// Called only inside queued tasks, so the shared purchase bridge is fetched on the engine thread
// and not on the Java thread that reported.
KWInAppCWrapper* bridge() { return KWInAppCWrapper::sharedInstance(); }

void logCallback(const char* name, jint code) {
  KWLog::log("\n DEBUG: TesseraInAppHelper %s result code %d", name, static_cast<int>(code));
}

using RecordHandler = void (KWInAppCWrapper::*)(KWAndroidInAppStruct*);
using EventHandler = void (KWInAppCWrapper::*)();

// Each callback copies what Java passed and reaches the purchase bridge on the engine thread.

// A callback with no arguments.
void reportEvent(const char* name, EventHandler handler) {
  // The handler is a member function pointer and name a pointer to a literal, so both can be
  // copied into the task and remain valid after the Java call has returned.
  KWJniCallback::toEngineThread(name, [name, handler] {
    KWLog::log("\n DEBUG: TesseraInAppHelper %s", name);
    (bridge()->*handler)();
  });
}

// A result code alone: the record carries the code.
void reportCode(const char* name, jint code, RecordHandler handler) {
  KWJniCallback::toEngineThread(name, [name, code, handler] {
    logCallback(name, code);
    // The record lives on this task's stack and the handler receives its address. A handler that
    // needs it after returning has to copy it, not keep the pointer.
    KWAndroidInAppStruct record;
    // This is the only field set. A failure handler therefore learns the code but not which
    // product it concerned.
    record.resultCode = static_cast<int32_t>(code);
    (bridge()->*handler)(&record);
  });
}

// A product id: the record carries the id; the result code is only logged.
void reportProduct(const char* name, jint code, jstring productId, RecordHandler handler) {
  KWJniCallback::guard(name, [&] {
    // The product id is copied while the jstring is still valid; the task that uses it may run
    // after Java has released the string.
    std::string id = KWJniBridge::textFromJava(productId);
    KWJniCallback::toEngineThread(name, [name, code, id, handler] {
      logCallback(name, code);
      KWAndroidInAppStruct record;
      // The mirror image of reportCode: the id is filled in and resultCode keeps whatever the
      // struct starts with, so a handler should not read the code from this record.
      record.productId = id;
      (bridge()->*handler)(&record);
    });
  });
}

// An award: the purchase result record as JSON; the result code is not used.
void reportAward(const char* name, jint code, jstring recordJson, RecordHandler handler) {
  KWJniCallback::guard(name, [&] {
    std::string json = KWJniBridge::textFromJava(recordJson);
    KWJniCallback::toEngineThread(name, [name, code, json, handler] {
      logCallback(name, code);
      KWAndroidInAppStruct record;
      // Parsing happens on the engine thread from the copied text. When it fails, the line is
      // logged and the handler still runs with the record as the reader left it, so award handlers
      // must cope with a record that carries no values.
      if (!readInAppRecord(json, record)) {
        KWLog::log("\n LOG: TesseraInAppHelper award: the purchase record is not a JSON object");
      }
      (bridge()->*handler)(&record);
    });
  });
}

// A count of currency.
void reportCount(const char* name, jint count, void (KWInAppCWrapper::*handler)(int32_t)) {
  // The count is passed on as it came: zero and negative numbers are not filtered, so any range
  // check belongs to the handler.
  KWJniCallback::toEngineThread(name, [name, count, handler] {
    KWLog::log("\n DEBUG: TesseraInAppHelper %s count %d", name, static_cast<int>(count));
    (bridge()->*handler)(static_cast<int32_t>(count));
  });
}

}  // namespace

// The signature is a text followed by a boolean, so the order of the two arguments is fixed. No
// manager is recorded, so the target of identity answers stays as it was.
void initializeTesseraMembershipJNI(const std::string& inviteCode, bool flag) {
  KWJniBridge::callVoid(kTesseraIdentityHelper, "initializeMemberIfExistWithCode", "(Ljava/lang/String;Z)V",
                        inviteCode, flag);
}

// Returns before the outcome is known. The result comes back through the purchase callbacks below,
// which hand records to KWInAppCWrapper on the engine thread, so a caller cannot treat the return
// as a completed purchase.
void tesseraBuyProduct(const std::string& productId) {
  KWJniBridge::callVoid(kTesseraInAppHelper, "buyProduct", "(Ljava/lang/String;)V", productId);
}

void tesseraRemovePending() { KWJniBridge::callVoid(kTesseraInAppHelper, "removeBuyPending", "()V"); }

void tesseraConsumePendingPurchases() { KWJniBridge::callVoid(kTesseraInAppHelper, "consumePendingItems", "()V"); }

extern "C" {

// Uses the same handler as onPurchaseFailed, so whatever the code, the purchase bridge sees a
// failed purchase. Only the name in the log tells the two callbacks apart.
JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_onResult(JNIEnv*, jclass, jint code) {
  reportCode("onResult", code, &KWInAppCWrapper::didPurchaseProductFailed);
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_onPurchaseSuccessful(JNIEnv*, jclass,
                                                                                            jint code,
                                                                                            jstring productId) {
  reportProduct("onPurchaseSuccessful", code, productId, &KWInAppCWrapper::didPurchaseProductSuccessfully);
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_onPurchaseFailed(JNIEnv*, jclass,
                                                                                        jint code) {
  reportCode("onPurchaseFailed", code, &KWInAppCWrapper::didPurchaseProductFailed);
}

// Consuming an item is reported apart from buying it, with its own pair of handlers. The record
// again carries just the product id.
JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_onConsumeSuccessful(JNIEnv*, jclass,
                                                                                           jint code,
                                                                                           jstring productId) {
  reportProduct("onConsumeSuccessful", code, productId, &KWInAppCWrapper::didConsumeProductSuccessfully);
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_onConsumeFailed(JNIEnv*, jclass,
                                                                                       jint code) {
  reportCode("onConsumeFailed", code, &KWInAppCWrapper::didConsumeProductFailed);
}

// Coins and gems share one path and differ only in the handler given, so the currency is decided
// here and nowhere later in this bridge.
JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_addCoins(JNIEnv*, jclass, jint count) {
  reportCount("addCoins", count, &KWInAppCWrapper::didAddCoins);
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_addGems(JNIEnv*, jclass, jint count) {
  reportCount("addGems", count, &KWInAppCWrapper::didAddGems);
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_awardCurrency(JNIEnv*, jclass, jint code,
                                                                                     jstring recordJson) {
  reportAward("awardCurrency", code, recordJson, &KWInAppCWrapper::didAwardCurrency);
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_awardFreeCurrency(JNIEnv*, jclass,
                                                                                         jint code,
                                                                                         jstring recordJson) {
  reportAward("awardFreeCurrency", code, recordJson, &KWInAppCWrapper::didAwardFreeCurrency);
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_inAppShowProgress(JNIEnv*, jclass) {
  reportEvent("inAppShowProgress", &KWInAppCWrapper::inAppShowProgress);
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_inAppHideProgress(JNIEnv*, jclass) {
  reportEvent("inAppHideProgress", &KWInAppCWrapper::inAppHideProgress);
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_inAppStarted(JNIEnv*, jclass) {
  reportEvent("inAppStarted", &KWInAppCWrapper::inappStartCalled);
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_inAppEnded(JNIEnv*, jclass) {
  reportEvent("inAppEnded", &KWInAppCWrapper::inappEndCalled);
}

}  // extern "C"

// ---- events, Facebook and identity ----

void setTesseraWrapperDelegate(TesseraX* wrapper) { tesseraWrapperDelegate_ = wrapper; }

// Clears the target only if it is still this wrapper, so a late call from an old wrapper cannot
// cut off a newer one. It must run before the wrapper is destroyed, because queued reports test
// the pointer for null and cannot tell that its object is gone.
void forgetTesseraWrapper(TesseraX* wrapper) {
  if (tesseraWrapperDelegate_ == wrapper) tesseraWrapperDelegate_ = nullptr;
}

// The same rule for the identity target, which is a separate pointer: forgetting a manager does
// not affect the events and Facebook reports, and forgetting a TesseraX does not affect identity
// answers.
void forgetFriendCodeManager(TesseraFriendCodeManager* manager) {
  if (networkDelegate == manager) networkDelegate = nullptr;
}

void openGlitterpopJNI() { KWJniBridge::callVoid(kTesseraEventsHelper, "openGlitterpop", "()V"); }

bool tesseraIsTakeoversOffersAvailableJNI() {
  return KWJniBridge::callBool(kTesseraEventsHelper, "getIsTakeoversOffersAvailable", "()Z", false);
}

void logEventJNI(const std::string& eventName) {
  KWJniBridge::callVoid(kTesseraEventsHelper, "reportEvent", "(Ljava/lang/String;)V", eventName);
}

// The parameters travel as one text that is not parsed or checked here, so the caller must already
// have put them in the form the Java method reads.
void logEventWithParamsJNI(const std::string& eventName, const std::string& parameters) {
  KWJniBridge::callVoid(kTesseraEventsHelper, "reportEventWithParams", "(Ljava/lang/String;Ljava/lang/String;)V",
                        eventName, parameters);
}

void googlePlusJNI(const std::string& text) {
  KWJniBridge::callVoid(kTesseraEventsHelper, "loadGooglePlusEvent", "(Ljava/lang/String;)V", text);
}

void hideGplusBtnJNI() { KWJniBridge::callVoid(kTesseraEventsHelper, "hideGooglePlus", "()V"); }

bool isFacebookLoggedInJNI() {
  return KWJniBridge::callBool(kTesseraFacebookHelper, "isFacebookLoggedIn", "()Z", false);
}

void inviteFacebookFriendsWithDelegateJNI(TesseraX* wrapper) {
  // This is the same pointer that setTesseraWrapperDelegate sets, so a Facebook request also moves
  // the events and Google+ reports. After setTesseraWrapperDelegate(A) and an invite made with B,
  // even TesseraEventsHelper.processEnded goes to B.
  tesseraWrapperDelegate_ = wrapper;
  KWJniBridge::callVoid(kTesseraFacebookHelper, "inviteFriends", "()V");
}

void getFacebookInstalledFriendsWithDelegateJNI(TesseraX* wrapper) {
  tesseraWrapperDelegate_ = wrapper;
  KWJniBridge::callVoid(kTesseraFacebookHelper, "getInstalledFriends", "()V");
}

void postMsgOnFacebookWallWithDelegateJNI(TesseraX* wrapper, const std::string& first, const std::string& second,
                                          const std::string& third, const std::string& fourth) {
  // Set before the call, so that a processStarted report raised while Java is posting reaches this
  // wrapper and not the previous target.
  tesseraWrapperDelegate_ = wrapper;
  KWJniBridge::callVoid(kTesseraFacebookHelper, "postMsgToFacebookWall", kFourTexts, first, second, third, fourth);
}

void logoutFromFacebookJNI() { KWJniBridge::callVoid(kTesseraFacebookHelper, "logout", "()V"); }

// The signature takes one text, and productId fills it; the empty text before it goes to callText
// itself and not to the Java method. Unlike the purchase requests, the answer is the return value,
// so the caller waits for Java.
std::string getBundleIdForProdcutIdJNI(const std::string& productId) {
  return KWJniBridge::callText(kTesseraInAppHelper, "getInAppMappingForIdentifier",
                               "(Ljava/lang/String;)Ljava/lang/String;", "", productId);
}

// Despite its name it returns a text and not a bool: what Java gives as the pending item. The
// caller has to examine the text to decide whether anything is pending.
std::string tesseraIsBuyAnyPending() {
  return KWJniBridge::callText(kTesseraInAppHelper, "getPendingBuyItem", "()Ljava/lang/String;", "");
}

bool tesseraIsCheckPoint() { return KWJniBridge::callBool(kTesseraInAppHelper, "getCheckPoint", "()Z", false); }

// Takes no manager because its answer does not use networkDelegate: membershipFriendListCompleted
// delivers it to the shared TesseraX.
void findMemberWithFriendCodeJNI(const std::string& codesJson) {
  KWJniBridge::callVoid(kTesseraIdentityHelper, "findMemberWithFriendCode", "(Ljava/lang/String;)V", codesJson);
}

void sendInitialAuthenticationJNI(TesseraFriendCodeManager* manager, const std::string& address,
                                  const std::string& parameters) {
  // Recorded before the request goes out, so the answer finds its manager however soon it comes.
  // initialAuthenticationCompleted is the callback that reads it.
  networkDelegate = manager;
  KWJniBridge::callVoid(kTesseraIdentityHelper, "sendInitialAuthentication",
                        "(Ljava/lang/String;Ljava/lang/String;)V", address, parameters);
}

// Replaces the manager stored by sendInitialAuthenticationJNI. If A authenticates and B sends a
// friend request before A's answer is delivered, webResponseCompleted is called on B, so
// overlapping requests should come from one manager.
void sendFriendRequestJNI(TesseraFriendCodeManager* manager, const std::string& request) {
  networkDelegate = manager;
  KWJniBridge::callVoid(kTesseraIdentityHelper, "sendFriendRequest", "(Ljava/lang/String;)V", request);
}

namespace {

// A report of the SDK's events, Facebook or Google+ class, with the values copied from Java, on
// the engine thread; dropped while there is no target.
template <class Handler>
void reachWrapper(const char* name, Handler handler) {
  // The target is looked up when the task runs, so a report queued before a target was set can
  // still be delivered, and one queued before forgetTesseraWrapper is dropped. The handler is
  // copied, so it must own the values it captures.
  KWJniCallback::toEngineThread(name, [name, handler] {
    KWLog::log("\n DEBUG: Tessera %s", name);
    if (tesseraWrapperDelegate_) handler(tesseraWrapperDelegate_);
  });
}

// Three Java classes end up here, and the wrapper is not told which: name goes only to the log. If
// Facebook and events work overlap, the wrapper sees two starts and two ends with nothing to pair
// them by.
void processStarted(const char* name) {
  reachWrapper(name, [](TesseraX* wrapper) { wrapper->onTeserraProcessStarted(); });
}

void processEnded(const char* name) {
  reachWrapper(name, [](TesseraX* wrapper) { wrapper->onTeserraProcessEnded(); });
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraFacebookHelper_getInstallGameFriendsSuccess(
    JNIEnv*, jclass, jstring first, jstring second) {
  // A pointer to a literal, so the task can go on using it after this function has returned,
  // although the guard's lambda captures the variable itself by reference.
  const char* const name = "TesseraFacebookHelper.getInstallGameFriendsSuccess";
  KWJniCallback::guard(name, [&] {
    std::string a = KWJniBridge::textFromJava(first);
    std::string b = KWJniBridge::textFromJava(second);
    // The texts are captured by value and keep Java's order. Both are strings, so exchanging them
    // would not be caught by the compiler.
    reachWrapper(name, [a, b](TesseraX* wrapper) { wrapper->onGetFacebookInstallGameFriendsSuccess(a, b); });
  });
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraFacebookHelper_processStarted(JNIEnv*, jclass) {
  processStarted("TesseraFacebookHelper.processStarted");
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraGooglePlusHelper_processStarted(JNIEnv*, jclass) {
  processStarted("TesseraGooglePlusHelper.processStarted");
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraEventsHelper_processStarted(JNIEnv*, jclass) {
  processStarted("TesseraEventsHelper.processStarted");
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraFacebookHelper_processEnded(JNIEnv*, jclass) {
  processEnded("TesseraFacebookHelper.processEnded");
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraGooglePlusHelper_processEnded(JNIEnv*, jclass) {
  processEnded("TesseraGooglePlusHelper.processEnded");
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraEventsHelper_processEnded(JNIEnv*, jclass) {
  processEnded("TesseraEventsHelper.processEnded");
}

// The member lookup's answer goes to the shared wrapper, whatever the target.
JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraIdentityHelper_membershipFriendListCompleted(
    JNIEnv*, jclass, jstring reply) {
  const char* const name = "TesseraIdentityHelper.membershipFriendListCompleted";
  KWJniCallback::guard(name, [&] {
    std::string text = KWJniBridge::textFromJava(reply);
    // The shared instance is fetched inside the task, on the engine thread. No target is tested,
    // so this answer arrives even after forgetTesseraWrapper has cleared the pointer.
    KWJniCallback::toEngineThread(name, [text] { TesseraX::sharedInstance()->membershipFriendListCompleted(text); });
  });
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraIdentityHelper_initialAuthenticationCompleted(
    JNIEnv*, jclass, jstring reply, jint statusCode) {
  const char* const name = "TesseraIdentityHelper.initialAuthenticationCompleted";
  KWJniCallback::guard(name, [&] {
    std::string text = KWJniBridge::textFromJava(reply);
    const int code = static_cast<int>(statusCode);
    KWJniCallback::toEngineThread(name, [text, code] {
      KWLog::log("\n DEBUG: TesseraIdentityHelper initialAuthenticationCompleted status %d", code);
      // The status code is passed on with the text without being judged here, so the manager has
      // to tell success from failure itself. The target is kept after the answer, and a second
      // answer would reach the same manager.
      if (networkDelegate) networkDelegate->webResponseCompleted(text, code);
    });
  });
}

// Java waits for the answer, so it is the copy the engine thread last published, read here.
JNIEXPORT jstring JNICALL Java_com_larkspurplay_tessera_TesseraIdentityHelper_getInviteCode(JNIEnv* env, jclass) {
  // Stays null if the guarded work ends before the assignment, so the Java caller has to accept
  // null as well as a text.
  jstring code = nullptr;
  // The work must be done in place: env belongs to the calling thread and the result is needed for
  // the return, so it cannot be queued like the other callbacks. NewStringUTF copies the
  // characters into a new Java string, and gives null if it cannot create one.
  KWJniCallback::guard("TesseraIdentityHelper.getInviteCode",
                       [&] { code = env->NewStringUTF(TesseraX::publishedInviteCode().c_str()); });
  return code;
}

}  // extern "C"
