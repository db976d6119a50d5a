// A clock that several processes share through a file: fast desktop hosts publish their game
// clock in it and the development server takes its "now" from it, so a test harness that writes
// a later time moves them all. The file holds one line, whole milliseconds since the epoch. The
// clock only moves forward: a time earlier than the file's is ignored. Each read and move holds a
// lock on the file, so two hosts moving it at once lose neither move.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace os {

class SharedClock {
 public:
  explicit SharedClock(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }

  // The file's time; false, with why, when the file is missing or holds no time.
  bool read(int64_t* millis, std::string* error) const;
  // The file's time; a missing or empty file is created holding fallbackMillis first.
  bool start(int64_t fallbackMillis, int64_t* millis, std::string* error);
  // Moves the clock to millis unless it stands later already (a missing or empty file starts
  // there); *now gets the clock's time after the move.
  bool advanceTo(int64_t millis, int64_t* now, std::string* error);

 private:
  // Under the file's lock: keeps a time the file holds (the later of it and proposed unless
  // keepHeld), else writes proposed.
  bool exchange(int64_t proposed, bool keepHeld, int64_t* now, std::string* error);

  std::string path_;
};

}  // namespace os
