// TKSocialMessageManager: polling and storing pages, counts, reading, deleting, expiry, the resend
// gate and sending.
#include "TKSocialMessageManager.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/Social/TKGameDBManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "TKSocialMessageModel.h"
#include "TKSocialMessagesManagerDelegate.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "virtual_goods/network/VGResponse.h"

namespace {

// Keeps the player's messages in the game database and talks to the server through two request
// slots, one for polling and one for sending. A poll reply is stored message by message, moves two
// time stamps, saves them and rebuilds the per-sender counts; while the server reports more, the
// next page is asked for at once. The poll stamp decides what is requested next, the seen stamp
// whether a message arrives unread. Reading and deleting change the database first and the counts
// in memory after. Replies are matched to a slot by handler identity, so one from a replaced
// request is ignored.
KWSharedSlot<TKSocialMessageManager> sShared;

const char* const kTimeStampName = "social_msg_ts";
const int64_t kSecondsPerDay = 86400;
const int64_t kSecondsPerMinute = 60;
const float kBubbleRise = 150.0f;  // how far a bubble drifts up

const char* const kMessageExists = "SELECT 1 FROM social_messages WHERE msg_id = ?";
const char* const kInsertMessage =
    "INSERT INTO social_messages (msg_id, sender_id, receiver_id, msg_text, is_read, msg_time) VALUES (?, ?, ?, ?, ?, ?)";
// Counted senders: friends, followers and game friends; Facebook friends only while connected.
const char* const kCountLinked =
    "SELECT sender_id, SUM(is_read), COUNT(*) FROM social_messages WHERE receiver_id = ? AND sender_id IN "
    "(SELECT cid FROM social_linked_users WHERE relation IN (3, 4, 7, 8)) GROUP BY sender_id";
const char* const kCountLinkedWithFacebook =
    "SELECT sender_id, SUM(is_read), COUNT(*) FROM social_messages WHERE receiver_id = ? AND sender_id IN "
    "(SELECT cid FROM social_linked_users WHERE relation IN (1, 3, 4, 7, 8)) GROUP BY sender_id";
// The sort uses the flag alone, so the order among messages with the same flag is left to SQLite.
const char* const kListFromSender =
    "SELECT * FROM social_messages WHERE receiver_id = ? AND sender_id = ? ORDER BY is_read ASC";
const char* const kMarkRead = "UPDATE social_messages SET is_read = 1 WHERE msg_id = ?";
const char* const kDeleteMessage = "DELETE FROM social_messages WHERE msg_id = ?";
// Old read messages go all together, and only once there are enough of them.
const char* const kExpire =
    "DELETE FROM social_messages WHERE is_read = 1 AND msg_time <= ?1 AND "
    "(SELECT COUNT(*) FROM social_messages WHERE is_read = 1 AND msg_time <= ?1) >= ?2";
const char* const kLastSent = "SELECT last_msg_time FROM social_msg_sent_time WHERE user_id = ?";
// The upsert keeps one row per receiver, which is why canSendMsgToUser finds the latest send; ON
// CONFLICT needs user_id to be unique in the table.
const char* const kRecordSent =
    "INSERT INTO social_msg_sent_time (user_id, last_msg_time) VALUES (?, ?) "
    "ON CONFLICT(user_id) DO UPDATE SET last_msg_time = excluded.last_msg_time";

// The free-text composer doubles every single quote on the wire: each adjacent pair becomes one
// again; a lone quote stays.
std::string undoDoubledQuotes(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    // Skipping the second quote of a pair keeps it from starting a new pair: "it''s" becomes
    // "it's", and three quotes in a row become two.
    if (text[i] == '\'' && i + 1 < text.size() && text[i + 1] == '\'') ++i;
  }
  return out;
}

std::string textOf(const KWMap* map, const char* key) { return map->getStringValueForKey(key, ""); }

}  // namespace

TKSocialMessageManager* TKSocialMessageManager::sharedInstance() {
  return sShared.get([] { return new TKSocialMessageManager(); });
}

TKSocialMessageManager* TKSocialMessageManager::existingInstance() { return sShared.existing(); }

void TKSocialMessageManager::purgeSharedInstance() { sShared.purge(); }

void TKSocialMessageManager::forgetDelegate(TKSocialMessagesManagerDelegate* delegate) {
  TKSocialMessageManager* manager = sShared.existing();
  // The comparison matters: a popup being removed must not cancel the result that another composer
  // is waiting for.
  if (manager && manager->m_sendDelegate.get() == delegate) manager->m_sendDelegate.reset();
}

TKSocialMessageManager::TKSocialMessageManager()
    : m_constantName(kTimeStampName), m_unreadCounts(KWMakeRef<KWMap>()), m_totalCounts(KWMakeRef<KWMap>()) {
  m_pollTimeStamp = TKGameDBManager::sharedInstance()->getValueOfConstantFormDb(m_constantName);
  TKGameState* state = TKGameState::existingGameState();
  TKUserState* userState = state ? state->getUserStats() : nullptr;
  // Without a user state the seen stamp starts at 0, so the first message with a positive time
  // counts as unread.
  m_seenTimeStamp = userState ? static_cast<int64_t>(userState->getSocialtMsgTS()) : 0;
}

TKSocialMessageManager::~TKSocialMessageManager() {
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance()) scheduler->unscheduleAllForTarget(this);
  dropRequest(m_pollRequest);
  dropRequest(m_sendRequest);
}

// Invalidates before letting go, because the handler was built with this manager as its delegate
// and can outlive the slot's reference, as it does during the reply callbacks. An empty slot is
// allowed.
void TKSocialMessageManager::dropRequest(KWRef<VGRequestHandler>& request) {
  if (request) request->invalidate();
  request.reset();
}

// Gives an empty id, not a failure, while there is no game state or user; queries and request
// paths are then built with that empty id.
std::string TKSocialMessageManager::playerId() {
  TKGameState* state = TKGameState::existingGameState();
  TKUser* user = state ? state->getUser() : nullptr;
  return user ? user->getUserId() : std::string();
}

// ---- polling ----

void TKSocialMessageManager::requestServerForMessages() {
  // Expiry comes before the recount so that the totals do not include rows that were just deleted.
  expireOldMessages();
  loadUnreadMsgCount();
  poll();
  const float interval = static_cast<float>(TKGameConstants::sharedGameConstants()->getSocialMsgFetchInterval());
  engine::Director::getInstance()->getScheduler()->scheduleSelector(
      ENGINE_SCHEDULE_SEL(TKSocialMessageManager::pollTick), this, interval, false);
}

void TKSocialMessageManager::pollTick(float) { poll(); }

void TKSocialMessageManager::poll() {
  dropRequest(m_pollRequest);
  const std::string path = TKUtil::userPath(playerId(), "/messages?timestamp=" + std::to_string(m_pollTimeStamp));
  m_pollRequest = KWRef<VGRequestHandler>::adopt(new VGRequestHandler(this, path, kPollTag));
  m_pollRequest->start(nullptr);
}

void TKSocialMessageManager::handlePollReply(VGRequestHandler* handler) {
  VGResponse* reply = handler->getResponse();
  auto* response = reply ? dynamic_cast<KWMap*>(reply->getResponseMap()) : nullptr;
  if (!response) {
    KWLog::log("\n LOG: the messages reply holds no map; nothing stored");
    // The time stamps have not moved, so the next timer tick asks for the same messages again.
    dropRequest(m_pollRequest);
    return;
  }
  const bool hasMore = response->getBoolValueForKey("has_more", false);
  KWObject* messages = response->getValueForKey("messages");
  const int64_t before = m_pollTimeStamp;
  auto* page = dynamic_cast<KWArray*>(messages);
  if (messages && !page) KWLog::log("\n LOG: the messages reply holds no array of messages; nothing stored");
  if (page && page->count() > 0) storeMessagesPage(page);
  dropRequest(m_pollRequest);
  if (!hasMore) return;
  // Without this check a page that brings no progress would be requested over and over. Say the
  // stamp is 500, message 510 cannot be written and 520 can: the stamp ends at 509 and paging goes
  // on. If 510 fails again, the stamp stays at 509 and paging ends until the next timer tick.
  if (m_pollTimeStamp <= before) {
    KWLog::log("\n LOG: the messages reply has more but moved the time stamp nowhere; paging ends");
    return;
  }
  poll();
}

bool TKSocialMessageManager::storeMessagesPage(KWArray* messages) {
  TKGameDBManager* db = TKGameDBManager::sharedInstance();
  KWRef<KWSqliteDbManager> connection = KWRef<KWSqliteDbManager>::adopt(db->getGameDbConnection());
  // Nothing has moved yet, so the whole page is asked for again later.
  if (!connection) return false;
  // A message whose row could not be written is asked for again: the poll time stamp stays
  // below the earliest of them, and the seen one below the earliest unread of them, so it comes
  // back unread.
  int64_t retryFrom = INT64_MAX;
  int64_t unreadRetryFrom = INT64_MAX;
  for (int i = 0; i < messages->count(); ++i) {
    auto* message = dynamic_cast<KWMap*>(messages->getValueAtIndex(i));
    if (!message) {
      KWLog::log("\n LOG: message %d of the page is not a map; skipped", i);
      continue;
    }
    const int64_t sentAt = message->getLongLongValueForKey("sent_at", 0);
    const bool unread = m_seenTimeStamp < sentAt;
    if (storeMessage(connection.get(), message)) continue;
    retryFrom = std::min(retryFrom, sentAt);
    if (unread) unreadRetryFrom = std::min(unreadRetryFrom, sentAt);
  }
  // With the stamp at 100 and messages 110, 120 and 130, of which 120 fails, storing 130 moves the
  // stamp to 130 and this line pulls it back to 119. The next poll can then bring 120 again, and
  // 130 too, which storeMessage recognises by its id.
  if (retryFrom != INT64_MAX) m_pollTimeStamp = std::min(m_pollTimeStamp, retryFrom - 1);
  // In the same example the seen stamp also drops from 130 to 119, so 120 still passes the unread
  // test when it returns.
  if (unreadRetryFrom != INT64_MAX) m_seenTimeStamp = std::min(m_seenTimeStamp, unreadRetryFrom - 1);
  TKGameState* state = TKGameState::existingGameState();
  if (TKUserState* userState = state ? state->getUserStats() : nullptr) {
    userState->setSocialMsgTS(static_cast<uint64_t>(m_seenTimeStamp));
  }
  // Saved once per page, after the corrections above. If the program stops before this, the page
  // is merely requested again and the rows already stored are found by id.
  db->updateConstantInDb(m_constantName, static_cast<uint64_t>(m_pollTimeStamp));
  // Given back before the recount, which queries the database through the manager again.
  connection.reset();
  loadUnreadMsgCount();
  return true;
}

// A message is unread only when it is newer than every message seen before it, this page's
// earlier ones included; a duplicate still moves both time stamps. The time stamps move only
// once the message is stored (or known): false when its row could not be written.
bool TKSocialMessageManager::storeMessage(KWSqliteDbManager* connection, const KWMap* message) {
  const int64_t sentAt = message->getLongLongValueForKey("sent_at", 0);
  const KWObject* cidValue = message->getValueForKey("cid");
  const int64_t cid = message->getLongLongValueForKey("cid", -1);
  // The default of -1 makes an unreadable id fail the same test as a negative one; 0 is accepted
  // as an id.
  if (!cidValue || cid < 0) {
    // Without its id a message can be neither told from the next nor deleted: it is dropped.
    KWLog::log("\n LOG: a message from %s sent at %lld has no id; skipped", textOf(message, "sender_id").c_str(),
               static_cast<long long>(sentAt));
    // Moving the poll stamp past the dropped message keeps it from being requested again. The seen
    // stamp stays, as the player never gets to see this message.
    if (m_pollTimeStamp < sentAt) m_pollTimeStamp = sentAt;
    return true;
  }
  // Taken before the seen stamp moves. With the stamp at 100, a message from 120 is stored unread
  // and moves it to 120; one from 110 later in the same page is then stored as read.
  const bool unread = m_seenTimeStamp < sentAt;
  TKGameDBManager* db = TKGameDBManager::sharedInstance();
  // A known message is left untouched, so one the player has already read does not become unread
  // when the server sends it again.
  if (!db->isDataExist(connection, kMessageExists, {static_cast<long long>(cid)})) {
    if (!db->insertDataW(connection, kInsertMessage,
                         {static_cast<long long>(cid), textOf(message, "sender_id"), textOf(message, "receiver_id"),
                          undoDoubledQuotes(textOf(message, "message")), unread ? 0 : 1,
                          static_cast<long long>(sentAt)})) {
      KWLog::log("\n LOG: message %lld could not be stored; asked for again at the next poll",
                 static_cast<long long>(cid));
      return false;
    }
  }
  if (unread) m_seenTimeStamp = sentAt;
  if (m_pollTimeStamp < sentAt) m_pollTimeStamp = sentAt;
  return true;
}

// ---- counts, lists, reading and deleting ----

void TKSocialMessageManager::loadUnreadMsgCount() {
  const bool facebook = TKFacebookManager::getSharedInstance()->getIsFacebookConnected();
  sqlite3_stmt* rows =
      TKGameDBManager::sharedInstance()->fectchData(facebook ? kCountLinkedWithFacebook : kCountLinked, {playerId()});
  // Emptied before the null check, so a failed query leaves no counts at all instead of outdated
  // ones.
  m_unreadCounts->emptyMap();
  m_totalCounts->emptyMap();
  if (!rows) return;
  while (sqlite3_step(rows) == SQLITE_ROW) {
    const unsigned char* sender = sqlite3_column_text(rows, 0);
    // Copied at once, because SQLite's pointer is valid only until the next step; it is null for
    // an SQL NULL, which a std::string cannot be built from.
    const std::string senderId = sender ? reinterpret_cast<const char*>(sender) : "";
    // The flag is stored as 0 or 1, so its sum is the number of read messages: 5 stored with a sum
    // of 3 gives a total of 5 and 2 unread.
    const int read = sqlite3_column_int(rows, 1);
    const int total = sqlite3_column_int(rows, 2);
    m_totalCounts->setKeyValue(senderId, KWMakeRef<KWInt>(total).get());
    m_unreadCounts->setKeyValue(senderId, KWMakeRef<KWInt>(total - read).get());
  }
  sqlite3_finalize(rows);
  KWLog::log("\n LOG: unread messages counted: %d", getUnreadMessageCount());
}

// Adds up all counted senders; getUnReadMessageCount, spelled with a capital R, answers for a
// single one.
int TKSocialMessageManager::getUnreadMessageCount() const {
  int sum = 0;
  for (const KWMap::Entry& entry : *m_unreadCounts) sum += m_unreadCounts->getIntValueForKey(entry.first, 0);
  return sum;
}

// Also 0 for a sender outside the linked relations, even when messages from that sender are
// stored, because loadUnreadMsgCount leaves them out.
int TKSocialMessageManager::getUnReadMessageCount(const std::string& senderId) const {
  return m_unreadCounts->getIntValueForKey(senderId, 0);
}

int TKSocialMessageManager::getTotalMessagesAgainstUserId(const std::string& senderId) const {
  return m_totalCounts->getIntValueForKey(senderId, 0);
}

KWArray* TKSocialMessageManager::getSocialMessageModelsR(const std::string& senderId) {
  return TKGameDBManager::sharedInstance()->fetchAllDataInArrayR<TKSocialMessageModel>(kListFromSender,
                                                                                       {playerId(), senderId});
}

// Stops at zero and adds no entry for an unknown sender, so a count that is out of step cannot go
// negative; the next loadUnreadMsgCount rebuilds it.
void TKSocialMessageManager::lowerCount(KWMap* counts, const std::string& senderId) {
  const int count = counts->getIntValueForKey(senderId, 0);
  if (count > 0) counts->setKeyValue(senderId, KWMakeRef<KWInt>(count - 1).get());
}

// The count drops after any successful update, whether or not the row was unread before, so call
// this once per message and only for an unread one.
bool TKSocialMessageManager::handleSocialMessageReading(uint64_t messageId, const std::string& senderId) {
  if (!TKGameDBManager::sharedInstance()->updateData(kMarkRead, {static_cast<long long>(messageId)})) return false;
  lowerCount(m_unreadCounts.get(), senderId);
  return true;
}

bool TKSocialMessageManager::handleSocialMessageDeletion(TKSocialMessageModel* message) {
  if (!message) return false;
  if (!TKGameDBManager::sharedInstance()->deletetData(kDeleteMessage, {static_cast<long long>(message->getMsgId())})) {
    return false;
  }
  // Only the stored count drops here. The unread count is lowered by handleSocialMessageReading,
  // so a message should be marked read before it is deleted.
  lowerCount(m_totalCounts.get(), message->getSenderId());
  return true;
}

void TKSocialMessageManager::expireOldMessages() {
  TKGameConstants* constants = TKGameConstants::sharedGameConstants();
  const int64_t cutoff =
      TKUtil::serverTime() - static_cast<int64_t>(constants->getSocialMsgExpireDays()) * kSecondsPerDay;
  TKGameDBManager::sharedInstance()->deletetData(
      kExpire, {static_cast<long long>(cutoff), constants->getSocialMsgDeleteCount()});
}

// ---- the resend gate and sending ----

bool TKSocialMessageManager::canSendMsgToUser(const std::string& receiverId, const std::string& receiverName) {
  int64_t last = 0;
  if (sqlite3_stmt* rows = TKGameDBManager::sharedInstance()->fectchData(kLastSent, {receiverId})) {
    while (sqlite3_step(rows) == SQLITE_ROW) last = sqlite3_column_int64(rows, 0);
    sqlite3_finalize(rows);
  }
  const int64_t elapsed = TKUtil::serverTime() - last;
  const int64_t interval = TKGameConstants::sharedGameConstants()->getSocialMsgSentInterval();
  // As unsigned numbers, a last send in the future counts as long ago.
  if (static_cast<uint64_t>(elapsed) >= static_cast<uint64_t>(interval)) return true;
  showResendWait(interval - elapsed, receiverName);
  return false;
}

void TKSocialMessageManager::showResendWait(int64_t remaining, const std::string& receiverName) {
  // Whole minutes are rounded down: 200 seconds shows 3 minutes and 61 shows 1 minute, while
  // exactly 60 is still shown as 60 seconds.
  const bool minutes = remaining > kSecondsPerMinute;
  const std::string number = std::to_string(minutes ? remaining / kSecondsPerMinute : remaining);
  const char* key = minutes ? "SOCIAL_MSG_RESEND_MSG_TEXT" : "SOCIAL_MSG_RESEND_MSG_TEXT_SEC";
  showBubble(KWLocaleManager::formatText(KWLocaleManager::sharedInstance()->getValueForKey(key), {number, receiverName}),
             engine::Color3B(255, 0, 0));
}

void TKSocialMessageManager::showBubble(const std::string& text, const engine::Color3B& colour) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  TKMainController::sharedMainController()->addBubbleLabel(text, engine::Point(window.width / 2, window.height / 2),
                                                           0, kBubbleRise, true, colour, false);
}

bool TKSocialMessageManager::handleSocialMessageSending(const std::string& receiverId, const std::string& text,
                                                        TKSocialMessagesManagerDelegate* delegate) {
  m_sendDelegate = delegate;
  TKGameDBManager::sharedInstance()->updateData(kRecordSent,
                                                {receiverId, static_cast<long long>(TKUtil::serverTime())});
  TKGameState* state = TKGameState::existingGameState();
  TKUser* user = state ? state->getUser() : nullptr;
  KWRef<KWMap> body = KWMakeRef<KWMap>();
  body->setKeyValue("message", KWMakeRef<KWString>(text).get());
  body->setKeyValue("sender_name", KWMakeRef<KWString>(user ? user->getUserName() : std::string()).get());
  body->setKeyValue("receiver_id", KWMakeRef<KWString>(receiverId).get());
  dropRequest(m_sendRequest);
  m_sendRequest = KWRef<VGRequestHandler>::adopt(new VGRequestHandler(
      this, TKUtil::userPath(playerId(), "/messages/send"), kSendTag, kKWRequestMethodPost, false));
  m_sendRequest->start(body.get());
  return true;
}

// ---- replies ----

void TKSocialMessageManager::vgRequestSucess(VGRequestHandler* handler) {
  // The slot may hold the last reference, and dropRequest releases it while the handler and its
  // response are still in use further up the call.
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(handler);
  if (handler == m_pollRequest.get()) {
    handlePollReply(handler);
    return;
  }
  if (handler == m_sendRequest.get()) finishSending(true);
}

void TKSocialMessageManager::vgRequestFailed(VGRequestHandler* handler, unsigned int) {
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(handler);
  if (handler == m_pollRequest.get()) {
    // The stamps stay as they are, so the next timer tick asks from the same point.
    dropRequest(m_pollRequest);
    return;
  }
  if (handler == m_sendRequest.get()) finishSending(false);
}

void TKSocialMessageManager::finishSending(bool sent) {
  dropRequest(m_sendRequest);
  TKSocialMessagesManagerDelegate* delegate = m_sendDelegate.get();
  if (!delegate) return;
  // Cleared before the callback, so a composer that sends again from inside it registers itself
  // anew without being wiped out afterwards.
  m_sendDelegate.reset();
  if (sent) {
    delegate->tkMessageSendingSucess();
  } else {
    delegate->tkMessageSendingFailed();
  }
}
