// "com/vrl/analytics/AmazonAdsHelper": the Amazon banner ad; its process start comes back through onProcessStarted. The desktop has no such SDK; it logs each call.
#pragma once

#include "platform/java/HelperClass.h"

namespace javaside {

extern const char* const kAmazonAdsHelper;

class AmazonAdsHelper {
 public:
  static const HelperClass& helperClass();
};

}  // namespace javaside
