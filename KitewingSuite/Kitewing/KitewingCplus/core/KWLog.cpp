// One formatted entry per call, formatted once and written to the log through the os layer as plain text.
#include "KWLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/os/os.h"

void KWLog::log(const char* format, ...) {
  if (format == nullptr) return;
  // Most lines fit on the stack; longer ones get a heap buffer of at most kBufferSize.
  char small[1024];
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int needed = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (needed < 0) {  // a format the C library cannot render: log it as it stands
    va_end(again);
    os::logWrite(os::kLogDebug, kTag, format);
    return;
  }
  if (static_cast<size_t>(needed) < sizeof small) {
    va_end(again);
    os::logWrite(os::kLogDebug, kTag, small);
    return;
  }
  const size_t size = needed < kBufferSize ? static_cast<size_t>(needed) + 1 : kBufferSize;
  std::string large(size, '\0');
  std::vsnprintf(large.data(), size, format, again);
  va_end(again);
  os::logWrite(os::kLogDebug, kTag, large.c_str());
}
