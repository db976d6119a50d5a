#include "platform/os/SharedClock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace os {
namespace {

// Closes the file, and with it its lock, on every return.
class LockedFile {
 public:
  LockedFile(const std::string& path, int flags, int lock) : fd_(::open(path.c_str(), flags | O_CLOEXEC, 0644)) {
    if (fd_ >= 0 && ::flock(fd_, lock) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~LockedFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

std::string failure(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// The file's text, up to a few dozen bytes (a time is 13 digits).
bool readText(int fd, std::string* text) {
  char buffer[64];
  const ssize_t got = ::pread(fd, buffer, sizeof buffer, 0);
  if (got < 0) return false;
  text->assign(buffer, static_cast<size_t>(got));
  return true;
}

// A whole number of milliseconds from 0 on, with blanks around it; empty text holds none.
enum class Held { kNone, kTime, kGarbled };
Held parseTime(const std::string& text, int64_t* millis) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return Held::kNone;
  const size_t last = text.find_last_not_of(" \t\r\n");
  const std::string digits = text.substr(first, last - first + 1);
  if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 18) return Held::kGarbled;
  *millis = std::strtoll(digits.c_str(), nullptr, 10);
  return Held::kTime;
}

}  // namespace

bool SharedClock::read(int64_t* millis, std::string* error) const {
  LockedFile file(path_, O_RDONLY, LOCK_SH);
  if (file.fd() < 0) {
    *error = failure("cannot read the clock file", path_);
    return false;
  }
  std::string text;
  if (!readText(file.fd(), &text)) {
    *error = failure("cannot read the clock file", path_);
    return false;
  }
  if (parseTime(text, millis) == Held::kTime) return true;
  *error = "the clock file " + path_ + " holds no time in milliseconds";
  return false;
}

bool SharedClock::start(int64_t fallbackMillis, int64_t* millis, std::string* error) {
  return exchange(fallbackMillis, true, millis, error);
}

bool SharedClock::advanceTo(int64_t millis, int64_t* now, std::string* error) {
  return exchange(millis, false, now, error);
}

bool SharedClock::exchange(int64_t proposed, bool keepHeld, int64_t* now, std::string* error) {
  LockedFile file(path_, O_RDWR | O_CREAT, LOCK_EX);
  std::string text;
  if (file.fd() < 0 || !readText(file.fd(), &text)) {
    *error = failure("cannot open the clock file", path_);
    return false;
  }
  int64_t held = 0;
  switch (parseTime(text, &held)) {
    case Held::kGarbled: *error = "the clock file " + path_ + " holds no time in milliseconds"; return false;
    case Held::kTime:
      if (keepHeld || held >= proposed) {
        *now = held;
        return true;
      }
      break;
    case Held::kNone: break;
  }
  // Written over the old text, then cut to length: a time never has fewer digits than the one
  // before it, so a reader without the lock never sees a shorter number.
  const std::string line = std::to_string(proposed) + "\n";
  if (::pwrite(file.fd(), line.data(), line.size(), 0) != static_cast<ssize_t>(line.size()) ||
      ::ftruncate(file.fd(), static_cast<off_t>(line.size())) != 0) {
    *error = failure("cannot write the clock file", path_);
    return false;
  }
  *now = proposed;
  return true;
}

}  // namespace os
