// The desktop partner purchase helper: the pending product in memory, every call logged.
#include "platform/java/TesseraInAppHelper.h"

#include "platform/java/NativeMethods.h"
#include "platform/os/os.h"

#include <mutex>

namespace javaside {

// Holds the partner purchase state, a single pending product id, and carries purchase events to
// the native side. buyProduct stores the id, getPendingBuyItem reads it and removeBuyPending
// clears it. The post functions only forward to native callbacks and neither read nor change the
// pending id, so a host that simulates a purchase must drive the two halves separately.
const char* const kTesseraInAppHelper = "com/larkspurplay/tessera/TesseraInAppHelper";

namespace {

const char* const kTag = "TesseraInAppHelper";
// Guards gPendingBuyItem; each read and write below happens with it held.
std::mutex gMutex;
std::string gPendingBuyItem;

jni::Value buyProduct(const jni::Args& a) {
  std::lock_guard<std::mutex> lock(gMutex);
  // There is room for one product: buying "a" and then "b" leaves only "b" pending.
  gPendingBuyItem = a[0].asString();
  os::logPrint(os::kLogInfo, kTag, "buyProduct %s", gPendingBuyItem.c_str());
  return jni::Null{};
}

jni::Value removeBuyPending(const jni::Args&) {
  std::lock_guard<std::mutex> lock(gMutex);
  gPendingBuyItem.clear();
  os::logPrint(os::kLogInfo, kTag, "removeBuyPending");
  return jni::Null{};
}

// Logs only. The pending product stays until removeBuyPending or resetState clears it.
jni::Value consumePendingItems(const jni::Args&) {
  os::logPrint(os::kLogInfo, kTag, "consumePendingItems");
  return jni::Null{};
}

// Must not take gMutex here, because pendingBuyItem locks it and the mutex is not recursive.
jni::Value getPendingBuyItem(const jni::Args&) { return TesseraInAppHelper::pendingBuyItem(); }

// The desktop maps every product id to itself.
jni::Value getInAppMappingForIdentifier(const jni::Args& a) { return a[0].asString(); }

jni::Value getCheckPoint(const jni::Args&) { return false; }

// Handed to HelperClass as the last entry of the table, it clears the pending product without a
// Java call and without a log line.
void resetState() {
  std::lock_guard<std::mutex> lock(gMutex);
  gPendingBuyItem.clear();
}

}  // namespace

const HelperClass& TesseraInAppHelper::helperClass() {
  static const HelperClass cls{kTesseraInAppHelper,
                               {
                                   {"buyProduct", "(Ljava/lang/String;)V", &buyProduct},
                                   {"removeBuyPending", "()V", &removeBuyPending},
                                   {"consumePendingItems", "()V", &consumePendingItems},
                                   {"getPendingBuyItem", "()Ljava/lang/String;", &getPendingBuyItem},
                                   {"getInAppMappingForIdentifier", "(Ljava/lang/String;)Ljava/lang/String;",
                                    &getInAppMappingForIdentifier},
                                   {"getCheckPoint", "()Z", &getCheckPoint},
                               },
                               &resetState};
  return cls;
}

// Returns a copy made under the lock, so the caller's string is unaffected by a later buyProduct.
std::string TesseraInAppHelper::pendingBuyItem() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gPendingBuyItem;
}

void TesseraInAppHelper::postResult(int32_t code) { callNativeNow(kTesseraInAppHelper, "onResult", code); }

// Does not clear the pending product: after a posted success, getPendingBuyItem still answers the
// id until removeBuyPending is called.
void TesseraInAppHelper::postPurchaseSuccessful(int32_t code, const std::string& productId) {
  callNativeNow(kTesseraInAppHelper, "onPurchaseSuccessful", code, productId);
}

void TesseraInAppHelper::postPurchaseFailed(int32_t code) {
  callNativeNow(kTesseraInAppHelper, "onPurchaseFailed", code);
}

void TesseraInAppHelper::postConsumeSuccessful(int32_t code, const std::string& productId) {
  callNativeNow(kTesseraInAppHelper, "onConsumeSuccessful", code, productId);
}

void TesseraInAppHelper::postConsumeFailed(int32_t code) {
  callNativeNow(kTesseraInAppHelper, "onConsumeFailed", code);
}

// The record goes to the callback as the text it was given; nothing here parses or checks the
// JSON.
void TesseraInAppHelper::postAwardCurrency(int32_t code, const std::string& recordJson) {
  callNativeNow(kTesseraInAppHelper, "awardCurrency", code, recordJson);
}

void TesseraInAppHelper::postAwardFreeCurrency(int32_t code, const std::string& recordJson) {
  callNativeNow(kTesseraInAppHelper, "awardFreeCurrency", code, recordJson);
}

// The count is forwarded without a range check, so zero and negative values reach the callback
// too.
void TesseraInAppHelper::postAddCoins(int32_t count) { callNativeNow(kTesseraInAppHelper, "addCoins", count); }
void TesseraInAppHelper::postAddGems(int32_t count) { callNativeNow(kTesseraInAppHelper, "addGems", count); }
void TesseraInAppHelper::postShowProgress() { callNativeNow(kTesseraInAppHelper, "inAppShowProgress"); }
void TesseraInAppHelper::postHideProgress() { callNativeNow(kTesseraInAppHelper, "inAppHideProgress"); }
void TesseraInAppHelper::postStarted() { callNativeNow(kTesseraInAppHelper, "inAppStarted"); }
void TesseraInAppHelper::postEnded() { callNativeNow(kTesseraInAppHelper, "inAppEnded"); }

}  // namespace javaside
