// Calls to the partner SDK's purchase class, and its purchase callbacks turned into records for
// the purchase bridge.
#include "TesseraBridge.h"

#include <jni.h>

#include "KWAndroidInAppStruct.h"
#include "KWInAppCWrapper.h"
#include "KWJniBridge.h"
#include "KWLog.h"

namespace {
const char* const kTesseraInAppHelper = "com/larkspurplay/tessera/TesseraInAppHelper";
const char* const kTesseraIdentityHelper = "com/larkspurplay/tessera/TesseraIdentityHelper";

KWInAppCWrapper* bridge() { return KWInAppCWrapper::sharedInstance(); }

void logCallback(const char* name, jint code) {
  KWLog::log("\n DEBUG: TesseraInAppHelper %s result code %d", name, static_cast<int>(code));
}

void logCallback(const char* name) { KWLog::log("\n DEBUG: TesseraInAppHelper %s", name); }

KWAndroidInAppStruct codeRecord(jint code) {
  KWAndroidInAppStruct record;
  record.resultCode = static_cast<int32_t>(code);
  return record;
}

// An award: the purchase result record as JSON; the result code is not used.
KWAndroidInAppStruct awardRecord(jstring recordJson) {
  KWAndroidInAppStruct record;
  if (!readInAppRecord(KWJniBridge::textFromJava(recordJson), record)) {
    KWLog::log("\n LOG: TesseraInAppHelper award: the purchase record is not a JSON object");
  }
  return record;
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
  logCallback("onResult", code);
  KWAndroidInAppStruct record = codeRecord(code);
  bridge()->didPurchaseProductFailed(&record);
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_onPurchaseSuccessful(JNIEnv*, jclass,
                                                                                            jint code,
                                                                                            jstring productId) {
  logCallback("onPurchaseSuccessful", code);
  KWAndroidInAppStruct record;
  record.productId = KWJniBridge::textFromJava(productId);
  bridge()->didPurchaseProductSuccessfully(&record);
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_onPurchaseFailed(JNIEnv*, jclass,
                                                                                        jint code) {
  logCallback("onPurchaseFailed", code);
  KWAndroidInAppStruct record = codeRecord(code);
  bridge()->didPurchaseProductFailed(&record);
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_onConsumeSuccessful(JNIEnv*, jclass,
                                                                                           jint code,
                                                                                           jstring productId) {
  logCallback("onConsumeSuccessful", code);
  KWAndroidInAppStruct record;
  record.productId = KWJniBridge::textFromJava(productId);
  bridge()->didConsumeProductSuccessfully(&record);
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_onConsumeFailed(JNIEnv*, jclass,
                                                                                       jint code) {
  logCallback("onConsumeFailed", code);
  KWAndroidInAppStruct record = codeRecord(code);
  bridge()->didConsumeProductFailed(&record);
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_addCoins(JNIEnv*, jclass, jint count) {
  KWLog::log("\n DEBUG: TesseraInAppHelper addCoins count %d", static_cast<int>(count));
  bridge()->didAddCoins(static_cast<int32_t>(count));
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_addGems(JNIEnv*, jclass, jint count) {
  KWLog::log("\n DEBUG: TesseraInAppHelper addGems count %d", static_cast<int>(count));
  bridge()->didAddGems(static_cast<int32_t>(count));
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_awardCurrency(JNIEnv*, jclass, jint code,
                                                                                     jstring recordJson) {
  logCallback("awardCurrency", code);
  KWAndroidInAppStruct record = awardRecord(recordJson);
  bridge()->didAwardCurrency(&record);
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_awardFreeCurrency(JNIEnv*, jclass,
                                                                                         jint code,
                                                                                         jstring recordJson) {
  logCallback("awardFreeCurrency", code);
  KWAndroidInAppStruct record = awardRecord(recordJson);
  bridge()->didAwardFreeCurrency(&record);
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_inAppShowProgress(JNIEnv*, jclass) {
  logCallback("inAppShowProgress");
  bridge()->inAppShowProgress();
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_inAppHideProgress(JNIEnv*, jclass) {
  logCallback("inAppHideProgress");
  bridge()->inAppHideProgress();
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_inAppStarted(JNIEnv*, jclass) {
  logCallback("inAppStarted");
  bridge()->inappStartCalled();
}

JNIEXPORT void JNICALL Java_com_larkspurplay_tessera_TesseraInAppHelper_inAppEnded(JNIEnv*, jclass) {
  logCallback("inAppEnded");
  bridge()->inappEndCalled();
}

}  // extern "C"
