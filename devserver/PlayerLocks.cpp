// Per-player locks, made when first needed and dropped when the last user leaves.
#include "PlayerLocks.h"

#include <utility>

namespace devserver {

PlayerLocks::Hold::Hold(PlayerLocks* owner, std::string key) : owner_(owner), key_(std::move(key)) {
  if (key_.empty()) {
    owner_ = nullptr;
    return;
  }
  // enter() releases mutex_ before this wait begins, so waiting for one player does not block the
  // others. The user it counted keeps the entry alive meanwhile.
  owner_->enter(key_)->lock.lock();
}

PlayerLocks::Hold::Hold(Hold&& other) noexcept : owner_(other.owner_), key_(std::move(other.key_)) {
  // Only the new Hold may leave, or the lock would be released twice.
  other.owner_ = nullptr;
}

PlayerLocks::Hold::~Hold() {
  if (owner_) owner_->leave(key_);
}

PlayerLocks::Entry* PlayerLocks::enter(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::unique_ptr<Entry>& entry = entries_[key];
  if (!entry) entry = std::make_unique<Entry>();
  ++entry->users;
  return entry.get();
}

void PlayerLocks::leave(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  // Unlocked before the erase, because destroying a locked mutex is undefined.
  it->second->lock.unlock();
  if (--it->second->users == 0) entries_.erase(it);
}

}  // namespace devserver
