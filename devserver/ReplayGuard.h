// The checksums of the signed requests taken within the time-stamp window, kept in the player
// store so a restart forgets none: a request whose checksum was already taken is a replay (its
// time stamp alone would let it pass). Entries older than the window are forgotten.
#pragma once

#include <cstdint>
#include <string>

namespace devserver {

class PlayerStore;

class ReplayGuard {
 public:
  ReplayGuard(PlayerStore* store, int64_t windowSeconds) : store_(store), windowSeconds_(windowSeconds) {}

  // Whether the checksum was remembered within the window; a failed read counts as not seen.
  bool seen(const std::string& checksum, int64_t now);
  // Remembers the checksum; inside a transaction's work it is kept or dropped with that work.
  bool remember(const std::string& checksum, int64_t now, std::string* error);

 private:
  // A time stamp is accepted up to a window either side of the clock, so an entry is kept for two.
  int64_t oldestKept(int64_t now) const { return now - 2 * windowSeconds_; }

  PlayerStore* store_;
  const int64_t windowSeconds_;
};

}  // namespace devserver
