// "com/larkspurplay/tessera/TesseraFacebookHelper": Facebook through the partner SDK. It reports
// through getInstallGameFriendsSuccess(String, String), processStarted() and processEnded().
// The desktop has no Facebook: it is never logged in, requests are logged and the friends who
// play are none.
#pragma once

#include "platform/java/HelperClass.h"

namespace javaside {

extern const char* const kTesseraFacebookHelper;

class TesseraFacebookHelper {
 public:
  static const HelperClass& helperClass();
};

}  // namespace javaside
