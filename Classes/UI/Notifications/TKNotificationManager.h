// TKNotificationManager: the pending local notifications of the farm, one list for the app.
// Here so far: keeping, finding and deleting them by operation id and handing out ids; not built
// yet: scheduling with the device, the priority and time-window checks, the database and the
// re-adding of a maker's later queue entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"

class TKNotificationModel;

class TKNotificationManager : public engine::Ref {
 public:
  static TKNotificationManager* sharedNotificationManager();
  static void purgeSharedInstance();

  // The highest id held plus one; 0 when none is held or the highest is above 199.
  int32_t generateNotificationId() const;
  // Keeps (retains) the notification; nothing while visiting a neighbour.
  void addNotification(TKNotificationModel* model);
  // The pending notification whose operation id is that number (lent), or null.
  TKNotificationModel* getNotification(int64_t operationId) const;
  // Deletes every notification of the operation id. The seconds are for queue ids, not built yet.
  void deleteNotificationWithOperationId(const std::string& operationId, int seconds);
  // Every pending notification of the operation id, in the order they were added (lent).
  std::vector<TKNotificationModel*> getNotificationsForOperationId(const std::string& operationId) const;

 private:
  TKNotificationManager() = default;
  ~TKNotificationManager() override;

  std::vector<TKNotificationModel*> m_notifications;
};
