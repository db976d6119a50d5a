// TKNotificationManager: the local notifications scheduled for the device, filed by notification id.
// Not built yet: night and daily-limit rules, the platform hand-over after a post, the database
// copy, removal and the long-duration reminders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class TKNotificationModel;

class TKNotificationManager : public KWObject {
 public:
  static TKNotificationManager* sharedNotificationManager();
  static void purgeSharedInstance();

  // One more than the highest id held; 0 when none is held or past 199.
  int32_t generateNotificationId() const;
  // Files the notification for the next hand-over; nothing while visiting a neighbour.
  void addNotification(TKNotificationModel* notification);

  // A held notification whose operation id is that number (lent), or null.
  TKNotificationModel* getNotification(int64_t operationId) const;
  // Drops every notification of the operation id. The seconds are for a maker's later queue
  // entries, not built yet.
  void deleteNotificationWithOperationId(const std::string& operationId, int seconds);
  // The held notifications of the operation id (lent).
  std::vector<TKNotificationModel*> getNotificationsForOperationId(const std::string& operationId) const;

  // Every notification held, by the decimal text of its id (lent).
  KWMap* getNotificationsMap() const { return m_notifications.get(); }
  // Accepted since the last hand-over (lent).
  KWArray* getPendingNotifications() const { return m_pending.get(); }

 private:
  TKNotificationManager();

  KWRef<KWMap> m_notifications;
  KWRef<KWArray> m_pending;
};
