// Calls to the Java purchase class, and its result callbacks turned into records for the
// purchase bridge.
#include "KWInAppJni.h"

#include <jni.h>

#include <string>
#include <vector>

#include "KWAndroidInAppStruct.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KWInAppCWrapper.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniBridge.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniCallback.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"

namespace {
// Links the purchase bridge with the static methods of one Java class in both directions. Outgoing
// functions name a method and its JNI signature and leave the call to KWJniBridge. Incoming
// callbacks copy their arguments, move to the engine thread, build a record on the stack there and
// hand its address to the bridge. That address is good only during the call, which suffices
// because the bridge copies the record into a transaction. Method names and signatures must match
// the Java class exactly.
const char* const kInAppHelper = "com/vrl/kitewing/modules/InAppHelper";
const char* const kNothing = "()V";

}  // namespace

void configureInAppProducts(KWArray* productIds) {
  if (productIds == nullptr) return;
  // Every element set, empty where not a text.
  std::vector<std::string> ids;
  // Positions are kept: a list of "a", a non-text element and "b" becomes "a", "", "b", so the
  // Java array has as many elements as the source.
  for (int i = 0; i < productIds->count(); ++i) ids.push_back(productIds->getStringValueAtIndex(i, ""));
  KWJniBridge::callVoid(kInAppHelper, "configureProducts", "([Ljava/lang/String;)V", ids);
}

void buyProduct(const std::string& productId) {
  KWJniBridge::callVoid(kInAppHelper, "buyProduct", "(Ljava/lang/String;)V", productId);
}

void removePending() { KWJniBridge::callVoid(kInAppHelper, "removeBuyPending", kNothing); }

void consumePendingPurchases() { KWJniBridge::callVoid(kInAppHelper, "consumePendingItems", kNothing); }

void checkAndAwardNextPendingTransactionJNI() {
  KWJniBridge::callVoid(kInAppHelper, "checkAndAwardNextPendingTransaction", kNothing);
}

// The last argument is the answer when the call cannot be made, so a failed query reads as no
// pending item.
std::string isBuyAnyPending() {
  return KWJniBridge::callText(kInAppHelper, "getPendingBuyItem", "()Ljava/lang/String;", "");
}

// Falls back to false, which makes getAnyPendingTransaction report nothing.
bool isCheckPoint() { return KWJniBridge::callBool(kInAppHelper, "getCheckPoint", "()Z", false); }

namespace {
// Looked up when the engine-thread task runs, not when Java calls. A pointer captured earlier
// could outlive a purge of the shared instance.
KWInAppCWrapper* bridge() { return KWInAppCWrapper::sharedInstance(); }

// A failure carries only its result code; the product id stays empty.
KWAndroidInAppStruct failureRecord(jint code) {
  KWAndroidInAppStruct record;
  record.resultCode = static_cast<int32_t>(code);
  return record;
}
}  // namespace

// Each callback copies what Java passed and reaches the purchase bridge on the engine thread.
extern "C" {

// Reported to the delegate as a failed purchase whatever the code is, just as onPurchaseFailed
// does.
JNIEXPORT void JNICALL Java_com_vrl_kitewing_modules_InAppHelper_onResult(JNIEnv*, jclass, jint code) {
  KWJniCallback::toEngineThread("InAppHelper.onResult", [code] {
    KWAndroidInAppStruct record = failureRecord(code);
    bridge()->didPurchaseProductFailed(&record);
  });
}

// The result code of a success is not used.
JNIEXPORT void JNICALL Java_com_vrl_kitewing_modules_InAppHelper_onPurchaseSuccessful(JNIEnv*, jclass, jint,
                                                                                      jstring productId) {
  KWJniCallback::guard("InAppHelper.onPurchaseSuccessful", [&] {
    // The text must be copied before the thread change: a jstring argument is a local reference,
    // valid only on this thread and until the native method returns. The inner lambda therefore
    // captures the copied id by value.
    std::string id = KWJniBridge::textFromJava(productId);
    KWJniCallback::toEngineThread("InAppHelper.onPurchaseSuccessful", [id] {
      // Only the product id is known here; amount, currency and the other fields keep their
      // defaults.
      KWAndroidInAppStruct record;
      record.productId = id;
      bridge()->didPurchaseProductSuccessfully(&record);
    });
  });
}

JNIEXPORT void JNICALL Java_com_vrl_kitewing_modules_InAppHelper_onPurchaseFailed(JNIEnv*, jclass, jint code) {
  KWJniCallback::toEngineThread("InAppHelper.onPurchaseFailed", [code] {
    KWAndroidInAppStruct record = failureRecord(code);
    bridge()->didPurchaseProductFailed(&record);
  });
}

// Unlike a purchase success, this carries a whole record as JSON text. It is copied out of Java
// first and parsed on the engine thread.
JNIEXPORT void JNICALL Java_com_vrl_kitewing_modules_InAppHelper_onConsumeSuccessful(JNIEnv*, jclass, jint,
                                                                                     jstring recordJson) {
  KWJniCallback::guard("InAppHelper.onConsumeSuccessful", [&] {
    std::string json = KWJniBridge::textFromJava(recordJson);
    KWJniCallback::toEngineThread("InAppHelper.onConsumeSuccessful", [json] {
      KWAndroidInAppStruct record;
      // A refused text is only logged. The record then still has its defaults, and the delegate is
      // told of the success with currency 0 and empty ids.
      if (!readInAppRecord(json, record)) {
        KWLog::log("\n LOG: InAppHelper onConsumeSuccessful: the purchase record is not a JSON object");
      }
      bridge()->didConsumeProductSuccessfully(&record);
    });
  });
}

JNIEXPORT void JNICALL Java_com_vrl_kitewing_modules_InAppHelper_onConsumeFailed(JNIEnv*, jclass, jint code) {
  KWJniCallback::toEngineThread("InAppHelper.onConsumeFailed", [code] {
    // The code survives into the transaction only as its state: 1008 becomes 1, others 0.
    KWAndroidInAppStruct record = failureRecord(code);
    bridge()->didConsumeProductFailed(&record);
  });
}

JNIEXPORT void JNICALL Java_com_vrl_kitewing_modules_InAppHelper_inAppShowProgress(JNIEnv*, jclass) {
  // Nothing is passed from Java, so there is nothing to copy before the thread change.
  KWJniCallback::toEngineThread("InAppHelper.inAppShowProgress", [] { bridge()->inAppShowProgress(); });
}

JNIEXPORT void JNICALL Java_com_vrl_kitewing_modules_InAppHelper_inAppHideProgress(JNIEnv*, jclass) {
  KWJniCallback::toEngineThread("InAppHelper.inAppHideProgress", [] { bridge()->inAppHideProgress(); });
}

JNIEXPORT void JNICALL Java_com_vrl_kitewing_modules_InAppHelper_inAppStarted(JNIEnv*, jclass) {
  KWJniCallback::toEngineThread("InAppHelper.inAppStarted", [] { bridge()->inappStartCalled(); });
}

JNIEXPORT void JNICALL Java_com_vrl_kitewing_modules_InAppHelper_inAppEnded(JNIEnv*, jclass) {
  KWJniCallback::toEngineThread("InAppHelper.inAppEnded", [] { bridge()->inappEndCalled(); });
}

}  // extern "C"
