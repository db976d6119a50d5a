// The desktop Amazon helper: every call is logged.
#include "platform/java/AmazonHelper.h"

namespace javaside {

// Offers a table of Java static methods, each with its JNI signature and a logging handler, in
// place of the real class.
const char* const kAmazonHelper = "com/vrl/kitewing/modules/AmazonHelper";

namespace {

// Fills in the class name, so a table row gives only its method.
jni::StaticMethod loggedCall(const char* method) { return desktopLoggedCall("AmazonHelper", method); }

}  // namespace

const HelperClass& AmazonHelper::helperClass() {
  // Each name appears twice, once as the table entry and once for the log; change both together.
  // Arguments are Java strings throughout, and every method returns void, so a caller gets no
  // result back.
  static const HelperClass cls{kAmazonHelper,
                               {
                                   {"loadFromAmazon", "(Ljava/lang/String;)V", loggedCall("loadFromAmazon")},
                                   {"postToAmazon", "(Ljava/lang/String;Ljava/lang/String;)V",
                                    loggedCall("postToAmazon")},
                                   {"showAchivement", "()V", loggedCall("showAchivement")},
                                   {"incrementAchievement", "(Ljava/lang/String;Ljava/lang/String;)V",
                                    loggedCall("incrementAchievement")},
                               },
                               nullptr};
  return cls;
}

}  // namespace javaside
