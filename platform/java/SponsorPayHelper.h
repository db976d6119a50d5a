// "com/vrl/analytics/SponsorPayHelper": the SponsorPay rewarded video; its outcome comes back through the onSPVideo reports. The desktop has no such SDK; it logs each call.
#pragma once

#include "platform/java/HelperClass.h"

namespace javaside {

extern const char* const kSponsorPayHelper;

class SponsorPayHelper {
 public:
  static const HelperClass& helperClass();
};

}  // namespace javaside
