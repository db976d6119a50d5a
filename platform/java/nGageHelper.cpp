// The desktop nGageHelper: every call is logged; the saved reward is 0.
#include "platform/java/nGageHelper.h"

namespace javaside {

// Offers the nGage calls as a table of static methods whose bodies all come from
// desktopLoggedCall, so none of them keeps anything between calls. The table is built on the first
// helperClass call and reused after that.
const char* const knGageHelper = "com/vrl/analytics/nGageHelper";

namespace {

// The method name stands twice in each row, once for lookup and once for the log; change both
// together.
jni::StaticMethod loggedCall(const char* method) { return desktopLoggedCall("nGageHelper", method); }

}  // namespace

const HelperClass& nGageHelper::helperClass() {
  // The last member is null because there is no state to reset, unlike the web view helper, which
  // passes its resetState there.
  static const HelperClass cls{knGageHelper,
                               {
                                   {"startSession", "(Ljava/lang/String;)V", loggedCall("startSession")},
                                   {"shownGageAnalyticsDialog", "()V", loggedCall("shownGageAnalyticsDialog")},
                                   {"completeAction", "(Ljava/lang/String;)V", loggedCall("completeAction")},
                                   {"completeActionValue", "(Ljava/lang/String;Ljava/lang/String;)V", loggedCall("completeActionValue")},
                                   {"getnGageSavedReward", "()I", loggedCall("getnGageSavedReward")},
                                   {"getPendingRewards", "()V", loggedCall("getPendingRewards")},
                                   {"removePendingReward", "()V", loggedCall("removePendingReward")},
                               },
                               nullptr};
  return cls;
}

}  // namespace javaside
