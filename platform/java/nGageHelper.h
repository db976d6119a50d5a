// "com/vrl/analytics/nGageHelper": the nGage engagement calls; rewards come back through nGageRewardNative. The desktop has no such SDK; it logs each call.
#pragma once

#include "platform/java/HelperClass.h"

namespace javaside {

extern const char* const knGageHelper;

class nGageHelper {
 public:
  static const HelperClass& helperClass();
};

}  // namespace javaside
