// TKSocialMessageModel: the row reader.
#include "TKSocialMessageModel.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

namespace {
// Column positions of "social_messages".
enum MessageColumn {
  // Copies one row into the model by column position, with a default for each field; the positions
  // must follow the table's own column order, because the message list is fetched with SELECT *.
  kColumnMsgId = 0,
  kColumnSenderId = 1,
  kColumnReceiverId = 2,
  kColumnText = 3,
  kColumnIsRead = 4,
  kColumnTime = 5,
};
}  // namespace

void TKSocialMessageModel::populate(KWSqliteDbManager*, sqlite3_stmt* statement, KWSqliteStatus&, void*, void*) {
  m_msgId = getInt64(statement, kColumnMsgId, 0);
  // Any nonzero number counts as read.
  m_isRead = getIntVal(statement, kColumnIsRead, 0) != 0;
  m_senderId = getStringVal(statement, kColumnSenderId, "");
  m_message = getStringVal(statement, kColumnText, "");
  m_receiverId = getStringVal(statement, kColumnReceiverId, "");
  m_msgTime = getInt64(statement, kColumnTime, 0);
}

KWMap* TKSocialMessageModel::getMapR() const { return new KWMap(); }
