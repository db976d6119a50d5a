// TKNotificationModel: one local notification, due waitingTime seconds after currentTime (both on
// the device clock); the operation time ranks it when notifications have to be dropped. Also the
// row type of the game database table "local_notification", filed by its notification id.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Social/TKSqliteDbObject.h"

class KWMap;

class TKNotificationModel : public TKSqliteDbObject {
 public:
  TKNotificationModel() = default;
  TKNotificationModel(const std::string& operationId, const std::string& message, int32_t waitingTime,
                      int32_t currentTime, int32_t operationTime, int32_t notificationId, tk_kObjectType type);

  // Reads the eight columns of a "local_notification" row by position; NULL reads as empty or 0.
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;
  // The decimal text of the notification id.
  std::string getUniqueKey() const override { return std::to_string(m_notificationId); }

  // The change map ("mo_id", "waiting_time", "current_time", "operation_time", "cid", "operation_type");
  // the caller releases it.
  KWMap* getMapR() const;
  // The same six members as one line of JSON.
  std::string getAsJSON() const;
  // Reads the change map back; false (fields read so far kept) when a key is missing, "cid" is no
  // number or "mo_id" is empty.
  bool populate(const KWMap* map);

  const std::string& getId() const { return m_id; }
  std::string getMessage() const { return m_message; }
  int32_t getWaitingTime() const { return m_waitingTime; }
  void setWaitingTime(int32_t seconds) { m_waitingTime = seconds; }
  int32_t getCurrentTime() const { return m_currentTime; }
  int32_t getOperationTime() const { return m_operationTime; }
  int32_t getNotificationId() const { return m_notificationId; }
  int32_t getOperationType() const { return m_operationType; }
  // Derived from the fire time; nothing reads it back.
  int32_t getDate() const { return m_date; }
  // Current time plus waiting time, in 64 bits.
  int64_t getFireTime() const { return static_cast<int64_t>(m_currentTime) + m_waitingTime; }

 private:
  void deriveDate() { m_date = static_cast<int32_t>(getFireTime()); }

  std::string m_id;
  int32_t m_date = 0;
  std::string m_message;
  int32_t m_waitingTime = 0;
  int32_t m_currentTime = 0;
  int32_t m_operationTime = 0;
  int32_t m_notificationId = 0;
  int32_t m_operationType = 0;
};
