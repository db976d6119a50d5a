// "com/larkspurplay/tessera/TesseraEventsHelper": the partner SDK's events, its promoted sister
// game and its Google+ button. It reports through processStarted() and processEnded().
// The desktop has no partner SDK: each call is logged (event names only) and the takeover
// offers query answers false.
#pragma once

#include "platform/java/HelperClass.h"

namespace javaside {

extern const char* const kTesseraEventsHelper;

class TesseraEventsHelper {
 public:
  static const HelperClass& helperClass();
};

}  // namespace javaside
