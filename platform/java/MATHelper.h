// "com/vrl/analytics/MATHelper": the MobileAppTracking attribution calls. The desktop has no such SDK; it logs each call.
#pragma once

#include "platform/java/HelperClass.h"

namespace javaside {

extern const char* const kMATHelper;

class MATHelper {
 public:
  static const HelperClass& helperClass();
};

}  // namespace javaside
