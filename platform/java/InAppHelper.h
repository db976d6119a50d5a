// "com/vrl/kitewing/modules/InAppHelper": the platform store's purchases. The desktop has no store:
// it keeps the configured products, the pending buy item and its check point, and logs each call;
// the purchase results reach the native side only when a test or the host posts them.
#pragma once

#include "platform/java/HelperClass.h"

#include <cstdint>
#include <string>
#include <vector>

namespace javaside {

extern const char* const kInAppHelper;

class InAppHelper {
 public:
  static const HelperClass& helperClass();

  // What the desktop holds now.
  static std::vector<std::string> configuredProducts();
  static std::string pendingBuyItem();  // set by buyProduct, cleared by removeBuyPending
  static void setCheckPoint(bool reached);

  // Call the native callbacks on the calling thread, as the store would.
  static void postResult(int32_t code);
  static void postPurchaseSuccessful(int32_t code, const std::string& productId);
  static void postPurchaseFailed(int32_t code);
  static void postConsumeSuccessful(int32_t code, const std::string& recordJson);
  static void postConsumeFailed(int32_t code);
  static void postShowProgress();
  static void postHideProgress();
  static void postStarted();
  static void postEnded();
};

}  // namespace javaside
