// The desktop ChartboostHelper: every call is logged.
#include "platform/java/ChartboostHelper.h"

namespace javaside {

// Offers one static method under this class path, with a desktop behaviour that writes a log line
// and answers null; the reset pointer is null because no state is kept between calls.
const char* const kChartboostHelper = "com/vrl/analytics/ChartboostHelper";

namespace {

jni::StaticMethod loggedCall(const char* method) { return desktopLoggedCall("ChartboostHelper", method); }

}  // namespace

const HelperClass& ChartboostHelper::helperClass() {
  static const HelperClass cls{kChartboostHelper,
                               {
                                   {"showChartBoostInterstitial", "()V", loggedCall("showChartBoostInterstitial")},
                               },
                               nullptr};
  return cls;
}

}  // namespace javaside
