// The desktop SponsorPayHelper: every call is logged.
#include "platform/java/SponsorPayHelper.h"

namespace javaside {

// Builds, on the first helperClass call, a table of two Java methods whose bodies come from
// desktopLoggedCall, each labelled with the class and its own name, and hands out that same table
// on later calls.
const char* const kSponsorPayHelper = "com/vrl/analytics/SponsorPayHelper";

namespace {

jni::StaticMethod loggedCall(const char* method) { return desktopLoggedCall("SponsorPayHelper", method); }

}  // namespace

const HelperClass& SponsorPayHelper::helperClass() {
  static const HelperClass cls{kSponsorPayHelper,
                               {
                                   {"isSPVideoAvailable", "()V", loggedCall("isSPVideoAvailable")},
                                   {"startSPVideoActivity", "()V", loggedCall("startSPVideoActivity")},
                               },
                               nullptr};
  return cls;
}

}  // namespace javaside
