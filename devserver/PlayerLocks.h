// One lock per player with a request under way, so one player's requests run one at a time while
// other players' go on. A player's lock exists only while a request holds or waits for it.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace devserver {

class PlayerLocks {
 public:
  // Holds the player's lock until it goes; an empty key holds nothing.
  class Hold {
   public:
    Hold(PlayerLocks* owner, std::string key);
    ~Hold();
    Hold(Hold&& other) noexcept;
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    Hold& operator=(Hold&&) = delete;

   private:
    PlayerLocks* owner_;
    std::string key_;
  };

  Hold hold(const std::string& userKey) { return Hold(this, userKey); }

 private:
  struct Entry {
    std::mutex lock;
    int users = 0;  // holders and waiters
  };
  Entry* enter(const std::string& key);
  void leave(const std::string& key);

  std::mutex mutex_;  // guards the map and the counts
  std::map<std::string, std::unique_ptr<Entry>> entries_;
};

}  // namespace devserver
