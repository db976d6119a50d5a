// TKVoucherModel: one voucher record of the server, as read; never written back.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

class TKVoucherModel : public KWObject {
 public:
  // Reads "receiver_id", "amount" (-1 when missing), "sender_id", "ts" and "sender_name".
  explicit TKVoucherModel(const KWMap* record);

  // The receiver id.
  const std::string& getClientId() const { return m_receiverId; }
  int32_t getAmount() const { return m_amount; }
  const std::string& getSenderId() const { return m_senderId; }
  int32_t getTimeStamp() const { return m_timeStamp; }
  const std::string& getSenderName() const { return m_senderName; }

 private:
  std::string m_receiverId;
  int32_t m_amount = -1;
  std::string m_senderId;
  int32_t m_timeStamp = 0;
  std::string m_senderName;
};
