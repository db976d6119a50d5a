// The server's log: one line per request and per refusal, to a file named on the command line or
// else to the platform log under the tag "devserver". Never given a salt, a key or a password.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>

namespace devserver {

class ServerLog {
 public:
  ServerLog() = default;
  ~ServerLog();
  ServerLog(const ServerLog&) = delete;
  ServerLog& operator=(const ServerLog&) = delete;

  // Appends to the file from now on; false when it cannot be opened.
  bool openFile(const std::string& path, std::string* error);
  void line(const char* format, ...) __attribute__((format(printf, 2, 3)));

 private:
  std::mutex mutex_;
  std::FILE* file_ = nullptr;
};

}  // namespace devserver
