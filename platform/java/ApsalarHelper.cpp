// The desktop ApsalarHelper: every call is logged.
#include "platform/java/ApsalarHelper.h"

namespace javaside {

// Stands in for a Java analytics class with a table that pairs method names and JNI signatures
// with logging handlers.
const char* const kApsalarHelper = "com/vrl/analytics/ApsalarHelper";

namespace {

jni::StaticMethod loggedCall(const char* method) { return desktopLoggedCall("ApsalarHelper", method); }

}  // namespace

const HelperClass& ApsalarHelper::helperClass() {
  // The name "event" has three rows, for one, two and three string arguments. Only the signature
  // tells these overloads apart, so it must stay exact. All three pass the same name to the log
  // handler.
  static const HelperClass cls{kApsalarHelper,
                               {
                                   {"startSession", "(Ljava/lang/String;Ljava/lang/String;)V", loggedCall("startSession")},
                                   {"restartSession", "()V", loggedCall("restartSession")},
                                   {"event", "(Ljava/lang/String;)V", loggedCall("event")},
                                   {"event", "(Ljava/lang/String;Ljava/lang/String;)V", loggedCall("event")},
                                   {"event", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", loggedCall("event")},
                               },
                               nullptr};
  return cls;
}

}  // namespace javaside
