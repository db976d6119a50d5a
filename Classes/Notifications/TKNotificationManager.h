// TKNotificationManager: decides which local notifications the device shows while the game is
// closed, and when: night fire times move into the day, at most two fire per slot (a day of the
// month, an hour in publisher builds) ranked by operation time, additions and removals reach the
// device only at the next successful game-state post, and the survivors are kept in the game
// database table "local_notification". Two long reminders are set while the app is away.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class TKNotificationModel;

class TKNotificationManager : public KWObject {
 public:
  static constexpr int32_t kComeBackNotificationId = 7777;
  static constexpr int32_t kFarmReminderNotificationId = 3333;

  static TKNotificationManager* sharedNotificationManager();
  static void purgeSharedInstance();

  // Replaces the held notifications with the table's and the slot counts with the stored ones,
  // then drops what is due too soon and forgets slots no longer ahead. False when the table
  // cannot be read (the manager then holds none).
  bool loadNotificationsFromDb();
  // The lowest id above every one held; past 199 the lowest free one; -1 when all 200 are held.
  int32_t generateNotificationId() const;
  // Offers a farm notification (kept with a reference of the manager's own); nothing while
  // visiting a neighbour, for a maker product due too soon, or without an id.
  void addNotification(TKNotificationModel* notification);
  // The first held notification whose operation id is the number's text (lent), or null.
  TKNotificationModel* getNotification(int64_t operationId) const;
  // Removes the operation's notification; for a queued product ("maker|operation") every entry
  // of the maker's queue goes and the others come back the seconds earlier.
  void deleteNotificationWithOperationId(const std::string& operationId, int seconds);
  // The held notifications of the operation id, in key order (lent).
  std::vector<TKNotificationModel*> getNotificationsForOperationId(const std::string& operationId) const;
  // Forgets the held notification of that number, and nothing else.
  void deleteNotification(int32_t notificationId);
  // After a successful game-state post: cancels what was removed, sets what was added where
  // its slot has room, and rewrites the table.
  void onDeltaPostSuccess();
  void scheduleLongDurationNotifications();
  // While held (a farm's load), additions log nothing and the dates of the held notifications'
  // slots are read once; the last release logs the collections once with the number added.
  void holdAdditionLog();
  void releaseAdditionLog();
  void unScheduleLongDurationNotifications();

  // Every notification held, by the decimal text of its id (lent, read only).
  KWMap* getNotificationsMap() const { return m_notifications.get(); }
  // Accepted, or removed, since the last successful post (lent).
  KWArray* getPendingNotifications() const { return m_tempAdd.get(); }
  KWArray* getPendingCancellations() const { return m_tempDelete.get(); }
  // Notifications set at the device per slot, by the slot number's text (lent).
  KWMap* getSlotCounts() const { return m_slotCounts.get(); }

  // Slots and times read from the platform's date text ("D Mon YYYY HH:MM:SS"): -1 when absent.
  static int getDayFromDate(const std::string& date);
  static int getHourFromDate(const std::string& date);

 private:
  // The held ones by slot, id and operation while a load holds the log.
  struct LoadIndex;

  TKNotificationManager();
  ~TKNotificationManager() override;

  static bool isPublisherBuild();
  static int32_t getVoidNotificationBoundaryTime();
  static int slotOf(int64_t seconds);
  static bool checkIsNotificationInTimeWindow(int64_t fireTime);
  static void adjustNotificationWithTimeWindow(TKNotificationModel* notification);
  static void scheduleNotification(TKNotificationModel* notification);
  static void unScheduleNotification(TKNotificationModel* notification);

  bool checkIsValidNotification(TKNotificationModel* notification) const;
  void addNotificationToTempArray(TKNotificationModel* notification);
  void deleteNotificationFromTempArray(TKNotificationModel* notification);
  void manageNotificationsWithPriority(TKNotificationModel* added);
  void trimExtraNotificationsRecursively(std::vector<TKNotificationModel*>& group);
  void validateDatabaseNotifications();
  void clearUnusedNotificationSlots();
  void loadSlotCounts();
  bool checkHasNotificationsTimeFrameCountSlotAvailable(int slot) const;
  void incrementNotificationSlotCount(int slot);
  void decrementNotificationSlotCount(int slot);
  void persistSlotCounts();
  void resetDBData();
  void inserData(TKNotificationModel* notification);
  void logCollections(const char* when) const;
  std::vector<TKNotificationModel*> heldInKeyOrder() const;
  LoadIndex* loadIndex() const;
  void forgetHeld(const std::string& key);

  KWRef<KWMap> m_notifications;
  KWRef<KWArray> m_tempAdd;
  KWRef<KWArray> m_tempDelete;
  const int32_t m_maxNotificationsPerSlot = 2;
  KWRef<KWMap> m_slotCounts;
  int m_additionLogHolds = 0;
  int m_additionsUnlogged = 0;
  mutable std::unique_ptr<LoadIndex> m_loadIndex;
};
