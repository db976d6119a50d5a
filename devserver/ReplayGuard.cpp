// Remembered checksums, oldest first.
#include "ReplayGuard.h"

namespace devserver {

void ReplayGuard::forgetOld(int64_t now) {
  // A time stamp is accepted up to a window either side of the clock, so an entry is kept for two.
  while (!order_.empty() && order_.front().first < now - 2 * windowSeconds_) {
    seen_.erase(order_.front().second);
    order_.pop_front();
  }
}

bool ReplayGuard::seen(const std::string& checksum, int64_t now) {
  std::lock_guard<std::mutex> lock(mutex_);
  forgetOld(now);
  return seen_.count(checksum) > 0;
}

void ReplayGuard::remember(const std::string& checksum, int64_t now) {
  std::lock_guard<std::mutex> lock(mutex_);
  forgetOld(now);
  if (seen_.insert(checksum).second) order_.emplace_back(now, checksum);
}

}  // namespace devserver
