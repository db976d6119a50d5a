// The engine's log lines go to the Android log under one tag.
#include "platform/engine/Log.h"

#include <cstdarg>
#include <mutex>
#include <set>

#include "platform/os/os.h"

namespace engine {

namespace {
// Writes printf-style lines to the Android log and remembers which missing pictures were reported.
// The set of names is made on first use and deleted by the reset; this mutex guards both.
std::mutex g_missingMutex;
std::set<std::string>* g_missing = nullptr;
}  // namespace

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

void logMissingPicture(const std::string& name) {
  {
    // The inner block releases the lock before the log call, so other threads don't wait on
    // output. A repeated name returns early.
    std::lock_guard<std::mutex> lock(g_missingMutex);
    if (!g_missing) g_missing = new std::set<std::string>();
    if (!g_missing->insert(name).second) return;
  }
  os::logPrint(os::kLogDebug, kLogTag, "missing picture \"%s\"", name.c_str());
}

void resetMissingPictureLog() {
  std::lock_guard<std::mutex> lock(g_missingMutex);
  delete g_missing;
  g_missing = nullptr;
}

}  // namespace engine
