// "com/vrl/centralizedsocial/CentralizedSocialHelper": the social login. It reports through the
// native callbacks loginSucceed(String), loginFailed(String), processStarted() and processEnded().
// The desktop has no social login; it logs each call and answers that no account existed.
#pragma once

#include "java/HelperClass.h"

namespace javaside {

extern const char* const kCentralizedSocialHelper;

class CentralizedSocialHelper {
 public:
  static const HelperClass& helperClass();
};

}  // namespace javaside
