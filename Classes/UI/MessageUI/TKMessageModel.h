// TKMessageModel: one message of the old page-based message list, read from a server map: its
// text, the writer's and the addressee's names and user ids (-1 when absent) and its time.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

class TKMessageModel : public KWObject {
 public:
  // Reads "message_text", "from_name", "to_name", "sndr_usr_id", "rcvr_usr_id" and "time";
  // a missing key keeps its default (empty, or -1). Null reads nothing.
  void populate(const KWMap* map);

  const std::string& getMessageText() const { return m_messageText; }
  const std::string& getFromName() const { return m_fromName; }
  const std::string& getToName() const { return m_toName; }
  int32_t getSenderUserId() const { return m_senderUserId; }
  int32_t getReceiverUserId() const { return m_receiverUserId; }
  int64_t getTime() const { return m_time; }

 private:
  std::string m_messageText;
  std::string m_fromName;
  std::string m_toName;
  int32_t m_senderUserId = -1;
  int32_t m_receiverUserId = -1;
  int64_t m_time = -1;
};
