// "com/larkspurplay/tessera/TesseraInAppHelper": the partner SDK's purchases. The desktop has no
// partner SDK: it keeps the last product asked for and logs each call; the purchase results and
// awards reach the native side only when a test or the host posts them.
#pragma once

#include "platform/java/HelperClass.h"

#include <cstdint>
#include <string>

namespace javaside {

extern const char* const kTesseraInAppHelper;

class TesseraInAppHelper {
 public:
  static const HelperClass& helperClass();

  // The product of the last buyProduct, cleared by removeBuyPending.
  static std::string pendingBuyItem();

  // Call the native callbacks on the calling thread, as the partner SDK would.
  static void postResult(int32_t code);
  static void postPurchaseSuccessful(int32_t code, const std::string& productId);
  static void postPurchaseFailed(int32_t code);
  static void postConsumeSuccessful(int32_t code, const std::string& productId);
  static void postConsumeFailed(int32_t code);
  static void postAwardCurrency(int32_t code, const std::string& recordJson);
  static void postAwardFreeCurrency(int32_t code, const std::string& recordJson);
  static void postAddCoins(int32_t count);
  static void postAddGems(int32_t count);
  static void postShowProgress();
  static void postHideProgress();
  static void postStarted();
  static void postEnded();
};

}  // namespace javaside
