// The desktop partner events helper.
#include "platform/java/TesseraEventsHelper.h"

#include "platform/os/os.h"

namespace javaside {

// Describes the partner events class as a table of Java methods with desktop bodies. The two
// report methods log the event name, the offers query answers a constant, and the remaining
// methods share one generated body that logs the method name. No state is kept between calls.
const char* const kTesseraEventsHelper = "com/larkspurplay/tessera/TesseraEventsHelper";

namespace {

const char* const kTag = "TesseraEventsHelper";

jni::Value reportEvent(const jni::Args& a) {
  os::logPrint(os::kLogInfo, kTag, "reportEvent %s", a[0].asString().c_str());
  return jni::Null{};
}

jni::Value reportEventWithParams(const jni::Args& a) {
  // The second argument, the event's parameters, is left out of the log line.
  os::logPrint(os::kLogInfo, kTag, "reportEventWithParams %s", a[0].asString().c_str());
  return jni::Null{};
}

jni::Value answerFalse(const jni::Args&) { return false; }

// The returned function keeps the pointer and not a copy of the text, so pass string literals or
// text that outlives the table.
jni::StaticMethod logged(const char* method) {
  return [method](const jni::Args&) -> jni::Value {
    os::logPrint(os::kLogInfo, kTag, "%s", method);
    return jni::Null{};
  };
}

}  // namespace

const HelperClass& TesseraEventsHelper::helperClass() {
  static const HelperClass cls{kTesseraEventsHelper,
                               {
                                   {"reportEvent", "(Ljava/lang/String;)V", &reportEvent},
                                   {"reportEventWithParams", "(Ljava/lang/String;Ljava/lang/String;)V",
                                    &reportEventWithParams},
                                   {"getIsTakeoversOffersAvailable", "()Z", &answerFalse},
                                   {"openGlitterpop", "()V", logged("openGlitterpop")},
                                   {"loadGooglePlusEvent", "(Ljava/lang/String;)V", logged("loadGooglePlusEvent")},
                                   {"hideGooglePlus", "()V", logged("hideGooglePlus")},
                               },
                               nullptr};
  return cls;
}

}  // namespace javaside
