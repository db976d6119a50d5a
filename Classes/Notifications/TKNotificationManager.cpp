// TKNotificationManager: ids, the time window and slot limits, the hand-over after a post, the
// table copy and the long-duration reminders.
#include "TKNotificationManager.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <ctime>
#include <unordered_map>

#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Social/TKGameDBManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/notifications/KWLocalNotificationWrapper.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "TKNotificationModel.h"
#include "platform/os/os.h"
#include "virtual_goods/config/VGGameConfig.h"

namespace {

KWSharedSlot<TKNotificationManager> sShared;

constexpr int32_t kHighestFarmNotificationId = 199;
constexpr int32_t kVoidBoundary = 1800;
constexpr int32_t kVoidBoundaryPublisher = 120;
constexpr int32_t kWindowStart = 8 * 3600;
constexpr int32_t kWindowEnd = 22 * 3600;
constexpr int32_t kNightShift = 43200;
constexpr int kSlotsAhead = 10;
constexpr int kHoursPerDay = 24;
constexpr int32_t kComeBackWait = 604800;
constexpr int32_t kFarmReminderWait = 259200;
const char* const kSlotCountsKey = "notificationsPerDaySlot";
const char* const kSelectAll = "SELECT * FROM local_notification";
const char* const kDeleteAll = "DELETE FROM local_notification";
const char* const kInsertRow =
    "INSERT INTO local_notification (id, date_, noti_msg, waiting_time, current_time_, operation_time, noti_id, "
    "op_type) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";

TKNotificationModel* modelAt(KWArray* array, int i) { return static_cast<TKNotificationModel*>(array->getValueAtIndex(i)); }

// The index of the first record with that operation id, or -1.
int indexOfId(KWArray* array, const std::string& id) {
  for (int i = 0; i < array->count(); ++i)
    if (modelAt(array, i)->getId() == id) return i;
  return -1;
}

int indexOfRecord(KWArray* array, const TKNotificationModel* notification) {
  for (int i = 0; i < array->count(); ++i)
    if (array->getValueAtIndex(i) == notification) return i;
  return -1;
}

// The blank-separated words of a date text.
std::vector<std::string> wordsOf(const std::string& date) {
  std::vector<std::string> words;
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  for (size_t at = 0; at < date.size();) {
    while (at < date.size() && blank(date[at])) ++at;
    size_t end = at;
    while (end < date.size() && !blank(date[end])) ++end;
    if (end > at) words.push_back(date.substr(at, end - at));
    at = end;
  }
  return words;
}

// Hours, minutes and seconds of the first word holding a colon; false when there is none.
bool clockOf(const std::string& date, int* hour, int* minute, int* second) {
  for (const std::string& word : wordsOf(date)) {
    if (word.find(':') == std::string::npos) continue;
    *hour = *minute = *second = 0;
    std::sscanf(word.c_str(), "%d:%d:%d", hour, minute, second);
    return true;
  }
  return false;
}

// Days in the month of the local date of the time.
int daysInMonthOf(int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 31;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int year = local.tm_year + 1900;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return local.tm_mon == 1 && leap ? 29 : kDays[local.tm_mon];
}

// What the slots and the time window read of the platform's date text of a time.
struct DateFacts {
  int day = -1;    // the first word's number; -1 for an empty text
  int hour = -1;   // of the first word holding a colon; -1 when there is none
  bool hasClock = false;
  int clock = 0;     // seconds into the day of that word
  bool regular = false;  // the clock reads 0-23:0-59:0-59
};

DateFacts factsOfDate(const std::string& date) {
  DateFacts facts;
  const std::vector<std::string> words = wordsOf(date);
  if (!words.empty()) facts.day = std::atoi(words.front().c_str());
  int hour = 0, minute = 0, second = 0;
  if (clockOf(date, &hour, &minute, &second)) {
    facts.hour = hour;
    facts.hasClock = true;
    facts.clock = hour * 3600 + minute * 60 + second;
    facts.regular = hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
  }
  return facts;
}

// During a farm's load every growing object asks for the dates of its fire time: the answers are
// remembered only while a load holds the addition log, so a change of the device's time zone is
// seen at the next one.
bool gRememberDates = false;
std::unordered_map<int32_t, DateFacts>& rememberedDates() {
  static auto* dates = new std::unordered_map<int32_t, DateFacts>();
  return *dates;
}

DateFacts askedDateFacts(int32_t seconds) {
  auto found = rememberedDates().find(seconds);
  if (found == rememberedDates().end())
    found = rememberedDates().emplace(seconds, factsOfDate(KWUtil::getformatedDateFromSeconds(seconds))).first;
  return found->second;
}

constexpr int64_t kDateSpan = 3600;

// While remembering, a time's facts come from the two ends of its hour (on the epoch's hours):
// when both ends read a regular clock of the same day exactly the hour apart, the clock went on
// second by second in between (no midnight, no change of the zone's offset), so every second of
// the hour reads the start's day and its clock plus the seconds since. Otherwise, or near the
// ends of 32 bits, the platform is asked for the time itself.
DateFacts dateFactsOf(int64_t seconds) {
  const auto at = static_cast<int32_t>(seconds);
  if (!gRememberDates) return factsOfDate(KWUtil::getformatedDateFromSeconds(at));
  const int64_t start = at - ((at % kDateSpan) + kDateSpan) % kDateSpan;
  const int64_t end = start + kDateSpan - 1;
  if (start < INT32_MIN || end > INT32_MAX) return askedDateFacts(at);
  const DateFacts first = askedDateFacts(static_cast<int32_t>(start));
  const DateFacts last = askedDateFacts(static_cast<int32_t>(end));
  if (!first.regular || !last.regular || first.day != last.day || last.clock - first.clock != end - start)
    return askedDateFacts(at);
  DateFacts facts = first;
  facts.clock = first.clock + static_cast<int>(at - start);
  facts.hour = facts.clock / 3600;
  return facts;
}

}  // namespace

TKNotificationManager* TKNotificationManager::sharedNotificationManager() {
  return sShared.get([] { return new TKNotificationManager(); });
}

void TKNotificationManager::purgeSharedInstance() { sShared.purge(); }

// What the additions of a load read of the held notifications, kept up to date instead of walked
// each time: the groups by slot and by operation id in the map's key order, and the ids. Built
// at the first need in a hold from the map, kept by the two temp-array calls, and dropped when
// anything else changes the map or the hold ends.
struct TKNotificationManager::LoadIndex {
  struct Entry {
    std::string key;
    TKNotificationModel* notification;
  };
  using Group = std::vector<Entry>;

  std::unordered_map<int, Group> slots;
  std::unordered_map<const TKNotificationModel*, int> slotOfHeld;
  std::unordered_map<std::string, Group> operations;
  std::multiset<int32_t> ids;
  // Every slot has been brought within its limit since the index was built.
  bool trimmed = false;
  std::vector<TKNotificationModel*> overflowing;

  static void insertInKeyOrder(Group& group, const std::string& key, TKNotificationModel* notification) {
    const auto before = [](const Entry& entry, const std::string& k) { return entry.key < k; };
    group.insert(std::lower_bound(group.begin(), group.end(), key, before), Entry{key, notification});
  }
  template <typename Groups>
  static void eraseFrom(Groups& groups, const typename Groups::key_type& name, const std::string& key) {
    auto group = groups.find(name);
    if (group == groups.end()) return;
    Group& entries = group->second;
    const auto same = [&](const Entry& entry) { return entry.key == key; };
    entries.erase(std::remove_if(entries.begin(), entries.end(), same), entries.end());
    if (entries.empty()) groups.erase(group);
  }

  void add(const std::string& key, TKNotificationModel* notification, int slot) {
    slotOfHeld[notification] = slot;
    if (slot != -1) insertInKeyOrder(slots[slot], key, notification);
    insertInKeyOrder(operations[notification->getId()], key, notification);
    ids.insert(notification->getNotificationId());
  }

  void remove(const std::string& key, TKNotificationModel* notification) {
    auto slot = slotOfHeld.find(notification);
    if (slot == slotOfHeld.end()) return;
    eraseFrom(slots, slot->second, key);
    slotOfHeld.erase(slot);
    eraseFrom(operations, notification->getId(), key);
    ids.erase(ids.find(notification->getNotificationId()));
  }

  // How many of the records to set hold each operation id.
  std::unordered_map<std::string, int> pendingIds;

  void pendingAdded(const std::string& id) { ++pendingIds[id]; }
  void pendingRemoved(const std::string& id) {
    auto found = pendingIds.find(id);
    if (found != pendingIds.end() && --found->second == 0) pendingIds.erase(found);
  }
  int pendingWith(const std::string& id) const {
    auto found = pendingIds.find(id);
    return found == pendingIds.end() ? 0 : found->second;
  }
};

TKNotificationManager::TKNotificationManager()
    : m_notifications(KWMakeRef<KWMap>()),
      m_tempAdd(KWMakeRef<KWArray>()),
      m_tempDelete(KWMakeRef<KWArray>()),
      m_slotCounts(KWMakeRef<KWMap>()) {}

// A manager dropped inside a load leaves no remembered dates behind.
TKNotificationManager::~TKNotificationManager() {
  if (m_additionLogHolds == 0) return;
  gRememberDates = false;
  rememberedDates().clear();
}

// ---- dates, slots and the time window ----

int TKNotificationManager::getDayFromDate(const std::string& date) {
  const std::vector<std::string> words = wordsOf(date);
  if (words.empty()) return -1;
  return std::atoi(words.front().c_str());
}

int TKNotificationManager::getHourFromDate(const std::string& date) {
  int hour = -1, minute = 0, second = 0;
  return clockOf(date, &hour, &minute, &second) ? hour : -1;
}

bool TKNotificationManager::isPublisherBuild() { return VGGameConfig::sharedInstance()->isPublisherBuild(); }

int32_t TKNotificationManager::getVoidNotificationBoundaryTime() {
  return isPublisherBuild() ? kVoidBoundaryPublisher : kVoidBoundary;
}

int TKNotificationManager::slotOf(int64_t seconds) {
  const DateFacts date = dateFactsOf(seconds);
  return isPublisherBuild() ? date.hour : date.day;
}

bool TKNotificationManager::checkIsNotificationInTimeWindow(int64_t fireTime) {
  const DateFacts date = dateFactsOf(fireTime);
  if (!date.hasClock) return true;
  return date.clock >= kWindowStart && date.clock <= kWindowEnd;
}

// A fire time at night moves twelve hours on, into the day.
void TKNotificationManager::adjustNotificationWithTimeWindow(TKNotificationModel* notification) {
  if (!checkIsNotificationInTimeWindow(notification->getFireTime()))
    notification->setWaitingTime(notification->getWaitingTime() + kNightShift);
}

void TKNotificationManager::scheduleNotification(TKNotificationModel* notification) {
  KWLocalNotificationWrapper::setLocalNotification(std::to_string(notification->getFireTime()),
                                                   notification->getNotificationId(), notification->getMessage());
}

void TKNotificationManager::unScheduleNotification(TKNotificationModel* notification) {
  KWLocalNotificationWrapper::cancelLocalNotification(notification->getNotificationId());
}

// ---- ids, adding and removing ----

std::vector<TKNotificationModel*> TKNotificationManager::heldInKeyOrder() const {
  std::vector<TKNotificationModel*> held;
  for (const auto& entry : *m_notifications)
    if (auto* notification = dynamic_cast<TKNotificationModel*>(entry.second)) held.push_back(notification);
  return held;
}

TKNotificationManager::LoadIndex* TKNotificationManager::loadIndex() const {
  if (m_additionLogHolds == 0) return nullptr;
  if (!m_loadIndex) {
    m_loadIndex = std::make_unique<LoadIndex>();
    for (const auto& entry : *m_notifications)
      if (auto* notification = dynamic_cast<TKNotificationModel*>(entry.second))
        m_loadIndex->add(entry.first.str(), notification, slotOf(notification->getFireTime()));
    for (int i = 0; i < m_tempAdd->count(); ++i) m_loadIndex->pendingAdded(modelAt(m_tempAdd.get(), i)->getId());
  }
  return m_loadIndex.get();
}

// Removes the map's entry of the key, and from the load's index what it held.
void TKNotificationManager::forgetHeld(const std::string& key) {
  auto* held = m_loadIndex ? dynamic_cast<TKNotificationModel*>(m_notifications->getValueForKey(key)) : nullptr;
  if (held) m_loadIndex->remove(key, held);
  m_notifications->deleteValueForKey(key);
}

int32_t TKNotificationManager::generateNotificationId() const {
  if (const LoadIndex* index = loadIndex()) {
    const int32_t highest = index->ids.empty() ? -1 : std::max(-1, *index->ids.rbegin());
    if (highest + 1 <= kHighestFarmNotificationId) return highest + 1;
    int32_t free = 0;
    for (auto id = index->ids.lower_bound(0); id != index->ids.end() && *id <= free; ++id)
      if (*id == free) ++free;
    return free <= kHighestFarmNotificationId ? free : -1;
  }
  std::vector<bool> taken(kHighestFarmNotificationId + 1, false);
  int32_t highest = -1;
  for (TKNotificationModel* notification : heldInKeyOrder()) {
    const int32_t id = notification->getNotificationId();
    highest = std::max(highest, id);
    if (id >= 0 && id <= kHighestFarmNotificationId) taken[static_cast<size_t>(id)] = true;
  }
  if (highest + 1 <= kHighestFarmNotificationId) return highest + 1;
  // Past the top, the lowest free id, so no held record is overwritten.
  for (int32_t id = 0; id <= kHighestFarmNotificationId; ++id)
    if (!taken[static_cast<size_t>(id)]) return id;
  return -1;
}

bool TKNotificationManager::checkIsValidNotification(TKNotificationModel* notification) const {
  return !(notification->getOperationType() == kObjectTypeMaker &&
           notification->getWaitingTime() <= getVoidNotificationBoundaryTime());
}

void TKNotificationManager::addNotification(TKNotificationModel* notification) {
  if (!notification) return;
  TKGameState* state = TKGameState::existingGameState();
  if (state && state->getGameMode() == kGameModeVisitingNeighbour) return;
  if (notification->getNotificationId() < 0) {
    KWLog::log("\n LOG: a notification without a free id is refused");
    return;
  }
  if (!checkIsValidNotification(notification)) return;
  if (!isPublisherBuild()) adjustNotificationWithTimeWindow(notification);
  if (m_additionLogHolds > 0) {
    addNotificationToTempArray(notification);
    manageNotificationsWithPriority(notification);
    ++m_additionsUnlogged;
    return;
  }
  logCollections("before adding");
  addNotificationToTempArray(notification);
  manageNotificationsWithPriority(notification);
  logCollections("after adding");
}

void TKNotificationManager::holdAdditionLog() {
  ++m_additionLogHolds;
  gRememberDates = true;
}

void TKNotificationManager::releaseAdditionLog() {
  if (m_additionLogHolds > 0 && --m_additionLogHolds > 0) return;
  gRememberDates = false;
  rememberedDates().clear();
  m_loadIndex.reset();
  if (m_additionsUnlogged == 0) return;
  KWLog::log("\n LOG: notifications after adding %d: %d held, %d to set, %d to cancel", m_additionsUnlogged,
             m_notifications->count(), m_tempAdd->count(), m_tempDelete->count());
  m_additionsUnlogged = 0;
}

void TKNotificationManager::addNotificationToTempArray(TKNotificationModel* notification) {
  KWRef<TKNotificationModel> keep = KWRef<TKNotificationModel>::retain(notification);
  // The load's index, if any, is made before the record joins those to set.
  LoadIndex* index = loadIndex();
  const int cancelled = indexOfId(m_tempDelete.get(), notification->getId());
  if (cancelled >= 0) m_tempDelete->deleteValueAtIndex(cancelled);
  m_tempAdd->addValue(notification);
  const std::string key = notification->getUniqueKey();
  if (index) {
    index->pendingAdded(notification->getId());
    forgetHeld(key);
    index->add(key, notification, slotOf(notification->getFireTime()));
  }
  m_notifications->setKeyValue(key, notification);
}

// A pending addition simply goes; one that reached the device is cancelled at the next post.
void TKNotificationManager::deleteNotificationFromTempArray(TKNotificationModel* notification) {
  KWRef<TKNotificationModel> keep = KWRef<TKNotificationModel>::retain(notification);
  const std::string& id = notification->getId();
  int pending = -1;
  if (LoadIndex* index = loadIndex()) {
    // The first record with the id: where only one holds it, the record itself if it is there.
    const int holders = index->pendingWith(id);
    if (holders == 1) pending = indexOfRecord(m_tempAdd.get(), notification);
    if (holders > 0 && pending < 0) pending = indexOfId(m_tempAdd.get(), id);
    if (pending >= 0) index->pendingRemoved(id);
  } else {
    pending = indexOfId(m_tempAdd.get(), id);
  }
  if (pending >= 0) {
    m_tempAdd->deleteValueAtIndex(pending);
  } else {
    m_tempDelete->addValue(notification);
  }
  forgetHeld(notification->getUniqueKey());
}

// Within a load, once every slot fits, only the slot of the one added can overflow.
void TKNotificationManager::manageNotificationsWithPriority(TKNotificationModel* added) {
  LoadIndex* index = loadIndex();
  if (index && index->trimmed) {
    auto found = index->slotOfHeld.find(added);
    if (found == index->slotOfHeld.end() || found->second == -1) return;
    auto group = index->slots.find(found->second);
    if (group == index->slots.end() || static_cast<int32_t>(group->second.size()) <= m_maxNotificationsPerSlot) return;
    // A copy: the index forgets each one dropped.
    std::vector<TKNotificationModel*>& members = index->overflowing;
    members.clear();
    for (const LoadIndex::Entry& entry : group->second) members.push_back(entry.notification);
    trimExtraNotificationsRecursively(members);
    return;
  }
  std::map<int, std::vector<TKNotificationModel*>> groups;
  std::vector<int> order;
  for (TKNotificationModel* notification : heldInKeyOrder()) {
    const int slot = slotOf(notification->getFireTime());
    if (slot == -1) continue;
    if (groups[slot].empty()) order.push_back(slot);
    groups[slot].push_back(notification);
  }
  for (int slot : order)
    if (static_cast<int32_t>(groups[slot].size()) > m_maxNotificationsPerSlot) trimExtraNotificationsRecursively(groups[slot]);
  if (index) index->trimmed = true;
}

// Drops the shortest operation (equal: the one firing last; equal again: the first) until the
// group fits its slot.
void TKNotificationManager::trimExtraNotificationsRecursively(std::vector<TKNotificationModel*>& group) {
  while (static_cast<int32_t>(group.size()) > m_maxNotificationsPerSlot) {
    size_t pick = 0;
    for (size_t i = 1; i < group.size(); ++i) {
      const TKNotificationModel* best = group[pick];
      const TKNotificationModel* next = group[i];
      if (next->getOperationTime() < best->getOperationTime() ||
          (next->getOperationTime() == best->getOperationTime() && next->getFireTime() > best->getFireTime()))
        pick = i;
    }
    TKNotificationModel* dropped = group[pick];
    group.erase(group.begin() + static_cast<long>(pick));
    deleteNotificationFromTempArray(dropped);
  }
}

std::vector<TKNotificationModel*> TKNotificationManager::getNotificationsForOperationId(
    const std::string& operationId) const {
  std::vector<TKNotificationModel*> found;
  for (TKNotificationModel* notification : heldInKeyOrder())
    if (notification->getId() == operationId) found.push_back(notification);
  return found;
}

TKNotificationModel* TKNotificationManager::getNotification(int64_t operationId) const {
  std::vector<TKNotificationModel*> found = getNotificationsForOperationId(std::to_string(operationId));
  return found.empty() ? nullptr : found.front();
}

void TKNotificationManager::deleteNotificationWithOperationId(const std::string& operationId, int seconds) {
  if (m_notifications->count() == 0) return;
  const size_t bar = operationId.find('|');
  if (bar == std::string::npos) {
    if (LoadIndex* index = loadIndex()) {
      auto found = index->operations.find(operationId);
      if (found != index->operations.end()) deleteNotificationFromTempArray(found->second.front().notification);
      return;
    }
    for (TKNotificationModel* notification : heldInKeyOrder()) {
      if (notification->getId() != operationId) continue;
      deleteNotificationFromTempArray(notification);
      return;
    }
    return;
  }
  const std::string prefix = operationId.substr(0, bar + 1);
  std::vector<KWRef<TKNotificationModel>> queued;
  for (TKNotificationModel* notification : heldInKeyOrder()) {
    if (notification->getId().find(prefix) == std::string::npos) continue;
    if (notification->getId() != operationId) queued.push_back(KWRef<TKNotificationModel>::retain(notification));
    deleteNotificationFromTempArray(notification);
  }
  for (const KWRef<TKNotificationModel>& notification : queued) {
    notification->setWaitingTime(notification->getWaitingTime() - seconds);
    addNotification(notification.get());
  }
}

void TKNotificationManager::deleteNotification(int32_t notificationId) { forgetHeld(std::to_string(notificationId)); }

void TKNotificationManager::logCollections(const char* when) const {
  KWLog::log("\n LOG: notifications %s: %d held, %d to set, %d to cancel", when, m_notifications->count(),
             m_tempAdd->count(), m_tempDelete->count());
}

// ---- the hand-over after a post ----

void TKNotificationManager::onDeltaPostSuccess() {
  if (m_tempAdd->count() == 0 && m_tempDelete->count() == 0) return;
  for (int i = 0; i < m_tempDelete->count(); ++i) {
    unScheduleNotification(modelAt(m_tempDelete.get(), i));
    decrementNotificationSlotCount(slotOf(modelAt(m_tempDelete.get(), i)->getFireTime()));
  }
  for (int i = 0; i < m_tempAdd->count(); ++i) {
    TKNotificationModel* notification = modelAt(m_tempAdd.get(), i);
    const int slot = slotOf(notification->getFireTime());
    if (checkHasNotificationsTimeFrameCountSlotAvailable(slot)) {
      scheduleNotification(notification);
      incrementNotificationSlotCount(slot);
    } else {
      forgetHeld(notification->getUniqueKey());
    }
  }
  m_tempAdd->emptyVector();
  if (m_loadIndex) m_loadIndex->pendingIds.clear();
  m_tempDelete->emptyVector();
  resetDBData();
}

// ---- slot counts ----

bool TKNotificationManager::checkHasNotificationsTimeFrameCountSlotAvailable(int slot) const {
  if (m_slotCounts->count() == 0) return true;
  return m_slotCounts->getIntValueForKey(std::to_string(slot), 0) < m_maxNotificationsPerSlot;
}

void TKNotificationManager::incrementNotificationSlotCount(int slot) {
  const std::string key = std::to_string(slot);
  m_slotCounts->setKeyValue(key, KWMakeRef<KWInt>(m_slotCounts->getIntValueForKey(key, 0) + 1).get());
  persistSlotCounts();
}

void TKNotificationManager::decrementNotificationSlotCount(int slot) {
  const std::string key = std::to_string(slot);
  const int32_t count = m_slotCounts->getIntValueForKey(key, 0);
  if (count > 0) m_slotCounts->setKeyValue(key, KWMakeRef<KWInt>(count - 1).get());
  persistSlotCounts();
}

void TKNotificationManager::persistSlotCounts() {
  KWUserDefaults* defaults = KWUserDefaults::sharedInstance();
  defaults->setKeyValue(kSlotCountsKey, KWJsonUtil::getStringFromMap(m_slotCounts.get()));
  defaults->persist();
}

// The stored counts: one JSON object of numbers, or none at all.
void TKNotificationManager::loadSlotCounts() {
  m_slotCounts = KWMakeRef<KWMap>();
  const std::string text = KWUserDefaults::sharedInstance()->getStringForKey(kSlotCountsKey, "");
  if (text.empty()) return;
  KWRef<KWMap> stored = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(text));
  bool numbers = static_cast<bool>(stored);
  for (const auto& entry : stored ? *stored : *m_slotCounts) {
    const int16_t kind = entry.second ? entry.second->getCID() : 0;
    numbers = numbers && kind >= kKWClassIdShort && kind <= kKWClassIdLongLong && kind != kKWClassIdFloat &&
              kind != kKWClassIdDouble;
  }
  if (!numbers) {
    KWLog::log("\n LOG: the stored notification slot counts are no object of numbers; they start empty");
    return;
  }
  m_slotCounts = stored;
}

// ---- the table ----

void TKNotificationManager::resetDBData() {
  TKGameDBManager::sharedInstance()->deletetData(kDeleteAll);
  for (TKNotificationModel* notification : heldInKeyOrder()) inserData(notification);
}

void TKNotificationManager::inserData(TKNotificationModel* notification) {
  if (!TKGameDBManager::sharedInstance()->insertData(
          kInsertRow, {notification->getId(), notification->getDate(), notification->getMessage(),
                       notification->getWaitingTime(), notification->getCurrentTime(),
                       notification->getOperationTime(), notification->getNotificationId(),
                       notification->getOperationType()}))
    KWLog::log("\n LOG: notification %d could not be stored", notification->getNotificationId());
}

bool TKNotificationManager::loadNotificationsFromDb() {
  m_loadIndex.reset();
  m_notifications = KWMakeRef<KWMap>();
  loadSlotCounts();
  KWMap* stored = TKGameDBManager::sharedInstance()->fetchAllDataInMapR<TKNotificationModel>(kSelectAll);
  if (!stored) return false;
  m_notifications = KWRef<KWMap>::adopt(stored);
  validateDatabaseNotifications();
  clearUnusedNotificationSlots();
  return true;
}

// What fires within the void boundary is cancelled; what has not fired yet frees its slot.
void TKNotificationManager::validateDatabaseNotifications() {
  const int64_t now = os::nowSeconds();
  const int64_t soon = now + getVoidNotificationBoundaryTime();
  for (TKNotificationModel* notification : heldInKeyOrder()) {
    const int64_t fire = notification->getFireTime();
    if (fire > soon) continue;
    KWRef<TKNotificationModel> keep = KWRef<TKNotificationModel>::retain(notification);
    unScheduleNotification(notification);
    forgetHeld(notification->getUniqueKey());
    if (fire >= now) decrementNotificationSlotCount(slotOf(fire));
  }
}

// A slot is kept while it lies 0 to 10 slots ahead of now, counted round the month's days (or
// the day's hours), so the first days of next month survive the end of this one.
void TKNotificationManager::clearUnusedNotificationSlots() {
  if (m_slotCounts->count() == 0) return;
  const int64_t now = os::nowSeconds();
  const int current = slotOf(now);
  if (current == -1) return;
  const int cycle = isPublisherBuild() ? kHoursPerDay : daysInMonthOf(now);
  std::vector<std::string> stale;
  for (const auto& entry : *m_slotCounts) {
    const int slot = std::atoi(entry.first.c_str());
    const int ahead = ((slot - current) % cycle + cycle) % cycle;
    if (ahead > kSlotsAhead) stale.push_back(entry.first.str());
  }
  if (stale.empty()) return;
  for (const std::string& key : stale) m_slotCounts->deleteValueForKey(key);
  persistSlotCounts();
}

// ---- long-duration reminders ----

void TKNotificationManager::scheduleLongDurationNotifications() {
  KWLocaleManager* texts = KWLocaleManager::sharedInstance();
  const int32_t now = static_cast<int32_t>(os::nowSeconds());
  KWRef<TKNotificationModel> comeBack = KWMakeRef<TKNotificationModel>(
      "", texts->getValueForKey("NOTIFICATION_COME_BACK_AND_PLAY"), kComeBackWait, now, 0, kComeBackNotificationId,
      kObjectTypeNone);
  adjustNotificationWithTimeWindow(comeBack.get());
  scheduleNotification(comeBack.get());

  const char* key = "NOTIFICATION_ANIMALS_MISSING";
  TKGameState* state = TKGameState::existingGameState();
  TKFarmManager* farm = state ? state->getFarmManager() : nullptr;
  if (TKGameRestartManager::getSharedInstance()->getIsGameRestartable() >= 0 && farm &&
      farm->canShowCropNotification())
    key = "NOTIFICATION_CROPS_READY";
  KWRef<TKNotificationModel> reminder = KWMakeRef<TKNotificationModel>(
      "", texts->getValueForKey(key), kFarmReminderWait, now, 0, kFarmReminderNotificationId, kObjectTypeNone);
  adjustNotificationWithTimeWindow(reminder.get());
  scheduleNotification(reminder.get());
}

void TKNotificationManager::unScheduleLongDurationNotifications() {
  KWLocalNotificationWrapper::cancelLocalNotification(kFarmReminderNotificationId);
  KWLocalNotificationWrapper::cancelLocalNotification(kComeBackNotificationId);
}
