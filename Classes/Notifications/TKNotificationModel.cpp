// TKNotificationModel: construction, the table row, and the map and JSON forms.
#include "TKNotificationModel.h"

#include <climits>
#include <cstdlib>

#include "Classes/Backend/Models/TKModelJson.h"
#include "Classes/Backend/Models/TKModelMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

namespace {
// Column positions of "local_notification".
enum NotificationColumn {
  // These positions must match the column order of the rows handed to populate, which reads by
  // index and never by column name.
  kColumnId = 0,
  kColumnDate = 1,
  kColumnMessage = 2,
  kColumnWaitingTime = 3,
  kColumnCurrentTime = 4,
  kColumnOperationTime = 5,
  kColumnNotificationId = 6,
  kColumnType = 7,
};
// Doubles as the default for absent numbers in the change map, so a field that really holds -1 is
// rejected as missing too.
const int64_t kMissing = -1;
}  // namespace

TKNotificationModel::TKNotificationModel(const std::string& operationId, const std::string& message,
                                         int32_t waitingTime, int32_t currentTime, int32_t operationTime,
                                         int32_t notificationId, tk_kObjectType type)
    : m_id(operationId),
      m_message(message),
      m_waitingTime(waitingTime),
      m_currentTime(currentTime),
      m_operationTime(operationTime),
      m_notificationId(notificationId),
      m_operationType(static_cast<int32_t>(type)) {
  // Runs in the body because it needs both times already set: current time 1000 and waiting time
  // 60 give the date 1060.
  deriveDate();
}

// The date comes from its own column here and is not derived again from the two times.
void TKNotificationModel::populate(KWSqliteDbManager*, sqlite3_stmt* statement, KWSqliteStatus&, void*, void*) {
  m_id = getStringVal(statement, kColumnId, "");
  m_date = getIntVal(statement, kColumnDate, 0);
  m_message = getStringVal(statement, kColumnMessage, "");
  m_waitingTime = getIntVal(statement, kColumnWaitingTime, 0);
  m_currentTime = getIntVal(statement, kColumnCurrentTime, 0);
  m_operationTime = getIntVal(statement, kColumnOperationTime, 0);
  m_notificationId = getIntVal(statement, kColumnNotificationId, 0);
  m_operationType = getIntVal(statement, kColumnType, 0);
}

// The message and the date are left out, so reading the map back gives an empty message and a
// newly derived date. The id goes in as text, the form populate parses, while the JSON carries it
// as a number.
KWMap* TKNotificationModel::getMapR() const {
  return TKModelMap()
      .text("mo_id", m_id)
      .longInteger("waiting_time", m_waitingTime)
      .longInteger("current_time", m_currentTime)
      .longInteger("operation_time", m_operationTime)
      .text("cid", std::to_string(m_notificationId))
      .integer("operation_type", m_operationType)
      .release();
}

std::string TKNotificationModel::getAsJSON() const {
  return TKModelJson()
      .text("mo_id", m_id)
      .integer("waiting_time", m_waitingTime)
      .integer("current_time", m_currentTime)
      .integer("operation_time", m_operationTime)
      .integer("cid", m_notificationId)
      .integer("operation_type", m_operationType)
      .close();
}

// The id is checked before any field changes, so a bad "cid" leaves the model as it was. Later
// failures return midway, so the caller must discard the model on false.
bool TKNotificationModel::populate(const KWMap* map) {
  if (map == nullptr || map->getValueForKey("cid") == nullptr) return false;
  const std::string cid = map->getStringValueForKey("cid", "");
  char* end = nullptr;
  const long number = std::strtol(cid.c_str(), &end, 10);
  // strtol stops at the first character it cannot use: "12a" leaves end on the "a" and is refused.
  // Empty text needs its own test, since it would otherwise pass as 0.
  if (cid.empty() || *end != '\0' || number == kMissing || number < INT32_MIN || number > INT32_MAX) return false;
  m_notificationId = static_cast<int32_t>(number);
  m_message.clear();
  m_id = map->getStringValueForKey("mo_id", "");
  if (m_id.empty()) return false;
  const int64_t waiting = map->getLongLongValueForKey("waiting_time", kMissing);
  if (waiting == kMissing) return false;
  m_waitingTime = static_cast<int32_t>(waiting);
  const int64_t current = map->getLongLongValueForKey("current_time", kMissing);
  if (current == kMissing) return false;
  m_currentTime = static_cast<int32_t>(current);
  const int64_t operation = map->getLongLongValueForKey("operation_time", kMissing);
  if (operation == kMissing) return false;
  m_operationTime = static_cast<int32_t>(operation);
  const int32_t type = map->getIntValueForKey("operation_type", static_cast<int32_t>(kMissing));
  if (type == kMissing) return false;
  m_operationType = type;
  // Must follow both time fields, as the map brings no date.
  deriveDate();
  return true;
}
