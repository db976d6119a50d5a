// Player-to-player messages in the player store's "messages" table: each one from the signed
// sender to another player, numbered from the "message" counter and stamped with the server time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "PlayerStore.h"

namespace devserver {

struct StoredMessage {
  int64_t cid = 0;
  std::string senderKey;
  std::string senderName;
  std::string receiverKey;
  std::string text;
  int64_t sentAt = 0;
};

class MessageStore {
 public:
  // The store is the server's own and outlives this view of it.
  explicit MessageStore(PlayerStore* store) : store_(store) {}
  // The texts one page carries at most, past its first message.
  static constexpr size_t kMaxPageBytes = 256 * 1024;

  // Numbers the message (its cid goes to message->cid) and stores it.
  bool add(StoredMessage* message, std::string* error);
  // The receiver's messages sent after the time, oldest first, at most limit of them and about
  // kMaxPageBytes of text, ending with a whole second (one second's messages are never split
  // over two pages); more says whether further ones wait.
  bool listFor(const std::string& receiverKey, int64_t after, int limit, std::vector<StoredMessage>* messages,
               bool* more, std::string* error);

 private:
  PlayerStore* store_;
};

}  // namespace devserver
