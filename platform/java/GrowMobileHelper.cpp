// The desktop GrowMobileHelper: every call is logged.
#include "platform/java/GrowMobileHelper.h"

namespace javaside {

// Offers one static method under this class path, with a desktop behaviour that logs the call
// followed by its two text arguments and answers null; no state is kept, so the reset pointer is
// null.
const char* const kGrowMobileHelper = "com/vrl/analytics/GrowMobileHelper";

namespace {

jni::StaticMethod loggedCall(const char* method) { return desktopLoggedCall("GrowMobileHelper", method); }

}  // namespace

const HelperClass& GrowMobileHelper::helperClass() {
  static const HelperClass cls{kGrowMobileHelper,
                               {
                                   {"startSession", "(Ljava/lang/String;Ljava/lang/String;)V", loggedCall("startSession")},
                               },
                               nullptr};
  return cls;
}

}  // namespace javaside
