// Log lines to a file or to the platform log.
#include "ServerLog.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "platform/os/os.h"

namespace devserver {

// Formats a message and appends it to the opened file, or sends it to the platform log while none
// is open. openFile can switch files between lines, as both work on file_ under the mutex.
ServerLog::~ServerLog() {
  if (file_) std::fclose(file_);
}

bool ServerLog::openFile(const std::string& path, std::string* error) {
  // Opened before the old file is closed, so a failed open leaves logging as it was.
  std::FILE* file = std::fopen(path.c_str(), "a");
  if (!file) {
    *error = "cannot open the log file " + path + ": " + std::strerror(errno);
    return false;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = file;
  return true;
}

void ServerLog::line(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  // A longer message is cut to 1023 bytes plus the closing zero.
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  std::lock_guard<std::mutex> lock(mutex_);
  if (!file_) {
    os::logWrite(os::kLogInfo, "devserver", text);
    return;
  }
  std::fprintf(file_, "%lld devserver: %s\n", static_cast<long long>(os::nowSeconds()), text);
  // Flushed per line, so the last lines are not left in the buffer if the process dies.
  std::fflush(file_);
}

}  // namespace devserver
