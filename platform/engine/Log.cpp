// The engine's log lines go to the Android log under one tag.
#include "platform/engine/Log.h"

#include <cstdarg>

#include "platform/os/os.h"

namespace engine {

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  os::logVPrint(os::kLogDebug, kLogTag, format, args);
  va_end(args);
}

void logAssertion(const char* file, const char* function, int line, const char* message) {
  os::logPrint(os::kLogError, kLogTag, "Assert failed: %s, function %s, line %d: %s", file, function,
               line, message ? message : "");
}

}  // namespace engine
