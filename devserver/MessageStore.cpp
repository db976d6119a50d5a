// The messages table's queries.
#include "MessageStore.h"

#include <utility>

#include "SqlStatement.h"

namespace devserver {

bool MessageStore::add(StoredMessage* message, std::string* error) {
  // The number and the message are kept together or not at all.
  return store_->inTransaction(
      [&](std::string* failure) {
        if (!store_->nextCount("message", &message->cid, failure)) return false;
        sqlite3* db = store_->handle();
        Statement insert(db,
                         "INSERT INTO messages (cid, sender_key, sender_name, receiver_key, message, sent_at)"
                         " VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        if (prepareFailed(insert, db, failure)) return false;
        insert.bind(1, message->cid).bind(2, message->senderKey).bind(3, message->senderName);
        insert.bind(4, message->receiverKey).bind(5, message->text).bind(6, message->sentAt);
        return insert.run(failure);
      },
      error);
}

bool MessageStore::listFor(const std::string& receiverKey, int64_t after, int limit,
                           std::vector<StoredMessage>* messages, bool* more, std::string* error) {
  sqlite3* db = store_->handle();
  // Read lazily: the page stops at the first row it does not take.
  Statement select(db,
                   "SELECT cid, sender_key, sender_name, receiver_key, message, sent_at FROM messages"
                   " WHERE receiver_key = ?1 AND sent_at > ?2 ORDER BY sent_at, cid");
  if (prepareFailed(select, db, error)) return false;
  select.bind(1, receiverKey).bind(2, after);
  messages->clear();
  *more = false;
  size_t bytes = 0;
  int code;
  while ((code = select.step(error)) == SQLITE_ROW) {
    const int64_t sentAt = select.integer(5);
    // A page stays small whatever was stored: past the budget or the count the rest waits for
    // the next one. The next poll asks for the seconds after the page's last, so a page never
    // ends inside a second: it gives back that second's messages, or when it holds nothing but
    // that second, takes all of it.
    const bool full = !messages->empty() && (static_cast<int>(messages->size()) >= limit || bytes > kMaxPageBytes);
    if (full && messages->front().sentAt != sentAt) {
      while (messages->back().sentAt == sentAt) messages->pop_back();
      *more = true;
      return true;
    }
    StoredMessage message;
    message.cid = select.integer(0);
    message.senderKey = select.text(1);
    message.senderName = select.text(2);
    message.receiverKey = select.text(3);
    message.text = select.text(4);
    message.sentAt = sentAt;
    bytes += message.text.size() + message.senderName.size() + message.senderKey.size();
    messages->push_back(std::move(message));
  }
  return code == SQLITE_DONE;
}

}  // namespace devserver
