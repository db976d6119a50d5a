// The desktop MATHelper: every call is logged.
#include "platform/java/MATHelper.h"

namespace javaside {

// Answers the attribution calls by logging them, through functions made by desktopLoggedCall.
const char* const kMATHelper = "com/vrl/analytics/MATHelper";

namespace {

// Fixes the log tag, so the table below gives only the method name.
jni::StaticMethod loggedCall(const char* method) { return desktopLoggedCall("MATHelper", method); }

}  // namespace

const HelperClass& MATHelper::helperClass() {
  // JNI finds a static method by exact name and signature, so both strings must match what callers
  // ask for. No state is kept, hence the null reset function.
  static const HelperClass cls{kMATHelper,
                               {
                                   {"measureMATLoginAction", "(Ljava/lang/String;Ljava/lang/String;)V", loggedCall("measureMATLoginAction")},
                                   {"measureMATAcheivementAction", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", loggedCall("measureMATAcheivementAction")},
                                   {"measureMATINAPPAction", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", loggedCall("measureMATINAPPAction")},
                               },
                               nullptr};
  return cls;
}

}  // namespace javaside
