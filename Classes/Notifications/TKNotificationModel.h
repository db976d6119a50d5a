// TKNotificationModel: one local notification, due waitingTime seconds after currentTime; the
// operation time ranks it when notifications have to be dropped.
// Not built yet: the table row, change map and JSON forms.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "Classes/Common/TKObjectTypes.h"

class TKNotificationModel : public KWObject {
 public:
  TKNotificationModel() = default;
  TKNotificationModel(const std::string& operationId, const std::string& message, int32_t waitingTime,
                      int32_t currentTime, int32_t operationTime, int32_t notificationId, tk_kObjectType type);

  std::string getId() const { return m_id; }
  std::string getMessage() const { return m_message; }
  int32_t getWaitingTime() const { return m_waitingTime; }
  void setWaitingTime(int32_t seconds) { m_waitingTime = seconds; }
  int32_t getCurrentTime() const { return m_currentTime; }
  int32_t getOperationTime() const { return m_operationTime; }
  int32_t getNotificationId() const { return m_notificationId; }
  int32_t getOperationType() const { return m_operationType; }
  // The fire time.
  int32_t getDate() const { return m_date; }
  std::string getUniqueKey() const { return std::to_string(m_notificationId); }

 private:
  std::string m_id;
  int32_t m_date = 0;
  std::string m_message;
  int32_t m_waitingTime = 0;
  int32_t m_currentTime = 0;
  int32_t m_operationTime = 0;
  int32_t m_notificationId = 0;
  int32_t m_operationType = 0;
};
