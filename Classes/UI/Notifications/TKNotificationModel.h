// TKNotificationModel: one local notification of the game: which operation it belongs to, its
// text, and when it fires (creation time plus waiting time, in seconds).
#pragma once

#include <cstdint>
#include <string>

#include "engine/Ref.h"

class TKNotificationModel : public engine::Ref {
 public:
  TKNotificationModel(const std::string& operationId, const std::string& message, int32_t waitingTime,
                      int32_t creationTime, int32_t operationTime, int32_t notificationId, int objectType)
      : m_operationId(operationId),
        m_message(message),
        m_waitingTime(waitingTime),
        m_creationTime(creationTime),
        m_operationTime(operationTime),
        m_notificationId(notificationId),
        m_objectType(objectType) {}

  const std::string& getOperationId() const { return m_operationId; }
  const std::string& getMessage() const { return m_message; }
  int32_t getWaitingTime() const { return m_waitingTime; }
  int32_t getCreationTime() const { return m_creationTime; }
  int32_t getOperationTime() const { return m_operationTime; }
  int32_t getNotificationId() const { return m_notificationId; }
  int getObjectType() const { return m_objectType; }

 private:
  std::string m_operationId;
  std::string m_message;
  int32_t m_waitingTime;
  int32_t m_creationTime;
  int32_t m_operationTime;
  int32_t m_notificationId;
  int m_objectType;
};
