// "com/vrl/kitewing/modules/AmazonHelper": the Amazon GameCircle calls. The desktop has no
// GameCircle; it logs each call.
#pragma once

#include "platform/java/HelperClass.h"

namespace javaside {

extern const char* const kAmazonHelper;

class AmazonHelper {
 public:
  static const HelperClass& helperClass();
};

}  // namespace javaside
