// "com/vrl/analytics/GrowMobileHelper": the GrowMobile session. The desktop has no such SDK; it logs each call.
#pragma once

#include "platform/java/HelperClass.h"

namespace javaside {

extern const char* const kGrowMobileHelper;

class GrowMobileHelper {
 public:
  static const HelperClass& helperClass();
};

}  // namespace javaside
