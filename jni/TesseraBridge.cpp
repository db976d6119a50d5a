// Calls to the partner SDK's purchase class, and its purchase callbacks turned into records for
// the purchase bridge.
#include "TesseraBridge.h"

#include <jni.h>

#include "KWAndroidInAppStruct.h"
#include "KWInAppCWrapper.h"
#include "KWJniBridge.h"
#include "KWJniCallback.h"
#include "KWLog.h"

namespace {
const char* const kTesseraInAppHelper = "com/larkspurplay/tessera/TesseraInAppHelper";
const char* const kTesseraIdentityHelper = "com/larkspurplay/tessera/TesseraIdentityHelper";

KWInAppCWrapper* bridge() { return KWInAppCWrapper::sharedInstance(); }

void logCallback(const char* name, jint code) {
  KWLog::log("\n DEBUG: TesseraInAppHelper %s result code %d", name, static_cast<int>(code));
}

using RecordHandler = void (KWInAppCWrapper::*)(KWAndroidInAppStruct*);
using EventHandler = void (KWInAppCWrapper::*)();

// Each callback copies what Java passed and reaches the purchase bridge on the engine thread.

// A callback with no arguments.
void reportEvent(const char* name, EventHandler handler) {
  KWJniCallback::toEngineThread(name, [name, handler] {
    KWLog::log("\n DEBUG: TesseraInAppHelper %s", name);
    (bridge()->*handler)();
  });
}

// A result code alone: the record carries the code.
void reportCode(const char* name, jint code, RecordHandler handler) {
  KWJniCallback::toEngineThread(name, [name, code, handler] {
    logCallback(name, code);
    KWAndroidInAppStruct record;
    record.resultCode = static_cast<int32_t>(code);
    (bridge()->*handler)(&record);
  });
}

// A product id: the record carries the id; the result code is only logged.
void reportProduct(const char* name, jint code, jstring productId, RecordHandler handler) {
  KWJniCallback::guard(name, [&] {
    std::string id = KWJniBridge::textFromJava(productId);
    KWJniCallback::toEngineThread(name, [name, code, id, handler] {
      logCallback(name, code);
      KWAndroidInAppStruct record;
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
      if (!readInAppRecord(json, record)) {
        KWLog::log("\n LOG: TesseraInAppHelper award: the purchase record is not a JSON object");
      }
      (bridge()->*handler)(&record);
    });
  });
}

// A count of currency.
void reportCount(const char* name, jint count, void (KWInAppCWrapper::*handler)(int32_t)) {
  KWJniCallback::toEngineThread(name, [name, count, handler] {
    KWLog::log("\n DEBUG: TesseraInAppHelper %s count %d", name, static_cast<int>(count));
    (bridge()->*handler)(static_cast<int32_t>(count));
  });
}

}  // namespace

void initializeTesseraMembershipJNI(const std::string& inviteCode, bool flag) {
  KWJniBridge::callVoid(kTesseraIdentityHelper, "initializeMemberIfExistWithCode", "(Ljava/lang/String;Z)V",
                        inviteCode, flag);
}

void tesseraBuyProduct(const std::string& productId) {
  KWJniBridge::callVoid(kTesseraInAppHelper, "buyProduct", "(Ljava/lang/String;)V", productId);
}

void tesseraRemovePending() { KWJniBridge::callVoid(kTesseraInAppHelper, "removeBuyPending", "()V"); }

void tesseraConsumePendingPurchases() { KWJniBridge::callVoid(kTesseraInAppHelper, "consumePendingItems", "()V"); }

extern "C" {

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

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_onConsumeSuccessful(JNIEnv*, jclass,
                                                                                           jint code,
                                                                                           jstring productId) {
  reportProduct("onConsumeSuccessful", code, productId, &KWInAppCWrapper::didConsumeProductSuccessfully);
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_onConsumeFailed(JNIEnv*, jclass,
                                                                                       jint code) {
  reportCode("onConsumeFailed", code, &KWInAppCWrapper::didConsumeProductFailed);
}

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
