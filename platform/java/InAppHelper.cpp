// The desktop in-app purchase helper: configured products and the pending buy item in memory.
#include "platform/java/InAppHelper.h"

#include "platform/java/NativeMethods.h"
#include "platform/os/os.h"

#include <mutex>

namespace javaside {

// Imitates a store with no purchases of its own: calls from the native side change a small
// in-memory state or are just logged. buyProduct records the item and reports nothing back; the
// outcome comes from a separate call to one of the post functions, which forward to the native
// callbacks. The table entries and the public accessors share one state behind one mutex, so they
// may be used from different threads.
const char* const kInAppHelper = "com/vrl/kitewing/modules/InAppHelper";

namespace {

const char* const kTag = "InAppHelper";

// The mutex guards the three fields below it, and each function that touches them locks it first.
struct StoreState {
  std::mutex mutex;
  std::vector<std::string> products;
  std::string pendingBuyItem;
  bool checkPoint = false;
};

StoreState& state() {
  static StoreState s;
  return s;
}

jni::Value configureProducts(const jni::Args& a) {
  StoreState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Replaces the earlier list instead of adding to it, so a second call with two products leaves
  // exactly those two.
  s.products = a[0].asStrings();
  os::logPrint(os::kLogInfo, kTag, "configureProducts: %zu products", s.products.size());
  return jni::Null{};
}

jni::Value buyProduct(const jni::Args& a) {
  StoreState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Only one item can be pending: a second purchase overwrites the first. The check point belongs
  // to the current purchase, so it starts again at false.
  s.pendingBuyItem = a[0].asString();
  s.checkPoint = false;
  os::logPrint(os::kLogInfo, kTag, "buyProduct %s", s.pendingBuyItem.c_str());
  return jni::Null{};
}

jni::Value removeBuyPending(const jni::Args&) {
  StoreState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.pendingBuyItem.clear();
  s.checkPoint = false;
  os::logPrint(os::kLogInfo, kTag, "removeBuyPending");
  return jni::Null{};
}

jni::Value loggedOnly(const char* what) {
  os::logPrint(os::kLogInfo, kTag, "%s", what);
  return jni::Null{};
}

jni::Value getPendingBuyItem(const jni::Args&) {
  StoreState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // The returned value is built before the lock is released, so a buyProduct on another thread
  // cannot change the text halfway through.
  return s.pendingBuyItem;
}

jni::Value getCheckPoint(const jni::Args&) {
  StoreState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.checkPoint;
}

// Needed because the state is a static that outlives an installation; without it a pending item
// would carry over into the next one.
void resetState() {
  StoreState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.products.clear();
  s.pendingBuyItem.clear();
  s.checkPoint = false;
}

}  // namespace

const HelperClass& InAppHelper::helperClass() {
  static const HelperClass cls{
      kInAppHelper,
      {
          {"configureProducts", "([Ljava/lang/String;)V", &configureProducts},
          {"buyProduct", "(Ljava/lang/String;)V", &buyProduct},
          {"removeBuyPending", "()V", &removeBuyPending},
          {"consumePendingItems", "()V", [](const jni::Args&) { return loggedOnly("consumePendingItems"); }},
          {"checkAndAwardNextPendingTransaction", "()V",
           [](const jni::Args&) { return loggedOnly("checkAndAwardNextPendingTransaction"); }},
          {"getPendingBuyItem", "()Ljava/lang/String;", &getPendingBuyItem},
          {"getCheckPoint", "()Z", &getCheckPoint},
      },
      &resetState};
  return cls;
}

std::vector<std::string> InAppHelper::configuredProducts() {
  StoreState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.products;
}

std::string InAppHelper::pendingBuyItem() {
  StoreState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.pendingBuyItem;
}

// The only place that can set the check point to true; buyProduct, removeBuyPending and resetState
// put it back to false.
void InAppHelper::setCheckPoint(bool reached) {
  StoreState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.checkPoint = reached;
}

// The post functions hold no lock while native code runs, so a callback may call getPendingBuyItem
// or removeBuyPending without a deadlock. They leave the state alone: a pending item stays after
// success or failure until it is removed, replaced or reset.
void InAppHelper::postResult(int32_t code) { callNativeNow(kInAppHelper, "onResult", code); }

void InAppHelper::postPurchaseSuccessful(int32_t code, const std::string& productId) {
  callNativeNow(kInAppHelper, "onPurchaseSuccessful", code, productId);
}

void InAppHelper::postPurchaseFailed(int32_t code) { callNativeNow(kInAppHelper, "onPurchaseFailed", code); }

void InAppHelper::postConsumeSuccessful(int32_t code, const std::string& recordJson) {
  callNativeNow(kInAppHelper, "onConsumeSuccessful", code, recordJson);
}

void InAppHelper::postConsumeFailed(int32_t code) { callNativeNow(kInAppHelper, "onConsumeFailed", code); }

void InAppHelper::postShowProgress() { callNativeNow(kInAppHelper, "inAppShowProgress"); }
void InAppHelper::postHideProgress() { callNativeNow(kInAppHelper, "inAppHideProgress"); }
void InAppHelper::postStarted() { callNativeNow(kInAppHelper, "inAppStarted"); }
void InAppHelper::postEnded() { callNativeNow(kInAppHelper, "inAppEnded"); }

}  // namespace javaside
