// TKSocialMessageModel: one player message stored in "social_messages", read back by column
// position.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbObject.h"

class KWMap;

class TKSocialMessageModel : public KWSqliteDbObject {
 public:
  TKSocialMessageModel() = default;
  // Messages are only ever read from the database: a server map fills nothing.
  explicit TKSocialMessageModel(const KWMap*) {}

  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;
  // The change map: messages travel in no change set, so it is empty. The caller releases it.
  KWMap* getMapR() const;

  int64_t getMsgId() const { return m_msgId; }
  std::string getSenderId() const { return m_senderId; }
  std::string getRecieverId() const { return m_receiverId; }
  std::string getMessageStr() const { return m_message; }
  int64_t getMsgTime() const { return m_msgTime; }
  bool isRead() const { return m_isRead; }
  // In memory only; the stored flag changes through TKSocialMessageManager::handleSocialMessageReading.
  void setReadTrue() { m_isRead = true; }

 private:
  int64_t m_msgId = 0;
  bool m_isRead = false;
  std::string m_senderId;
  std::string m_receiverId;
  std::string m_message;
  int64_t m_msgTime = 0;
};
