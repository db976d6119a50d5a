// "com/vrl/analytics/ApsalarHelper": the Apsalar analytics calls. The desktop has no such SDK; it logs each call.
#pragma once

#include "platform/java/HelperClass.h"

namespace javaside {

extern const char* const kApsalarHelper;

class ApsalarHelper {
 public:
  static const HelperClass& helperClass();
};

}  // namespace javaside
