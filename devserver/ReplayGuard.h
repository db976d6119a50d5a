// The checksums of the signed requests taken within the time-stamp window: a request whose
// checksum was already taken is a replay (its time stamp alone would let it pass).
// Entries older than the window are forgotten. Thread-safe.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_set>
#include <utility>

namespace devserver {

class ReplayGuard {
 public:
  explicit ReplayGuard(int64_t windowSeconds) : windowSeconds_(windowSeconds) {}

  // Whether the checksum was remembered within the window.
  bool seen(const std::string& checksum, int64_t now);
  void remember(const std::string& checksum, int64_t now);

 private:
  void forgetOld(int64_t now);

  const int64_t windowSeconds_;
  std::mutex mutex_;
  std::unordered_set<std::string> seen_;
  std::deque<std::pair<int64_t, std::string>> order_;  // by the server clock when seen
};

}  // namespace devserver
