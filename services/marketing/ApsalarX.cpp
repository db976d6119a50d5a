// The Apsalar calls through the Java side.
#include "ApsalarX.h"

#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniBridge.h"

namespace {
// Forwards session and event calls to static methods of one Java helper class, named by a
// slash-separated path and a JNI descriptor. The calls return nothing and keep no state here.
const char* const kApsalarHelper = "com/vrl/analytics/ApsalarHelper";
}  // namespace

void ApsalarX::apsalarStartSession(const std::string& first, const std::string& second) {
  KWJniBridge::callVoid(kApsalarHelper, "startSession", "(Ljava/lang/String;Ljava/lang/String;)V", first, second);
}

void ApsalarX::apsalarRestartSession(const std::string&, const std::string&) {
  // The descriptor "()V" takes no arguments, so neither text can be added here without changing it
  // too.
  KWJniBridge::callVoid(kApsalarHelper, "restartSession", "()V");
}

void ApsalarX::apsalarEvent(const std::string& eventName) {
  KWJniBridge::callVoid(kApsalarHelper, "event", "(Ljava/lang/String;)V", eventName);
}

void ApsalarX::apsalarEventWithArgs(const std::string& eventName, const std::string& argumentText) {
  // The three event calls share the Java name "event"; the number of strings in the descriptor
  // picks the overload.
  KWJniBridge::callVoid(kApsalarHelper, "event", "(Ljava/lang/String;Ljava/lang/String;)V", eventName, argumentText);
}

void ApsalarX::apsalarEventWithArg(const std::string& eventName, const std::string& key, const std::string& value) {
  KWJniBridge::callVoid(kApsalarHelper, "event", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                        eventName, key, value);
}
