// "com/larkspurplay/tessera/TesseraIdentityHelper": the partner SDK's membership and identity
// service. It reports through membershipFriendListCompleted(String) and
// initialAuthenticationCompleted(String, int), and asks the native side getInviteCode().
// The desktop has no identity service: the member lookup finds nobody ("[]") and both identity
// requests answer with an empty reply and status 503.
#pragma once

#include "platform/java/HelperClass.h"

#include <cstdint>

namespace javaside {

extern const char* const kTesseraIdentityHelper;

class TesseraIdentityHelper {
 public:
  static const HelperClass& helperClass();

  static constexpr int32_t kUnavailable = 503;
};

}  // namespace javaside
