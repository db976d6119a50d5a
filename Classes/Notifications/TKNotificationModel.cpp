// TKNotificationModel: the record's construction.
#include "TKNotificationModel.h"

TKNotificationModel::TKNotificationModel(const std::string& operationId, const std::string& message,
                                         int32_t waitingTime, int32_t currentTime, int32_t operationTime,
                                         int32_t notificationId, tk_kObjectType type)
    : m_id(operationId),
      m_date(currentTime + waitingTime),
      m_message(message),
      m_waitingTime(waitingTime),
      m_currentTime(currentTime),
      m_operationTime(operationTime),
      m_notificationId(notificationId),
      m_operationType(static_cast<int32_t>(type)) {}
