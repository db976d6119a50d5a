// Local notifications on a fixed time zone and the manual clock: ids, the night shift, two per
// slot, the hand-over after a post and the table copy, queued products, loading with its slot
// clean-up, and the long-duration reminders.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/Loader/TKSingletons.h"
#include "Classes/Notifications/TKNotificationManager.h"
#include "Classes/Notifications/TKNotificationModel.h"
#include "Classes/Social/TKGameDBManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "platform/java/JavaSide.h"
#include "platform/java/LocalNotificationHelper.h"
#include "platform/os/os.h"
#include "tests/support/GameConfigFixture.h"
#include "tests/support/UtcTimeZone.h"
#include "tests/support/UtilTestFixture.h"
#include "virtual_goods/VGUtil.h"

namespace {

using Texts = std::vector<std::string>;
const char* const kHelper = "com/vrl/kitewing/modules/LocalNotificationHelper";
// 2024-03-10 12:00:00 UTC, a Sunday in a 31-day month.
const int64_t kNoon = 1710072000;
const int64_t kDay = 86400;

// Each test gets a new database, clock and configuration, while the manager, the database and the
// user defaults are shared singletons. Tests therefore reach them through the helpers below and
// never keep a pointer across a purge.
class NotificationManagerTest : public UtilTestFixture {
 protected:
  void SetUp() override {
    UtilTestFixture::SetUp();
    useFileHelper();
    // The date text is worked out on the desktop instead of being a scripted reply, yet its calls
    // are still recorded. Tests below count them to see how often a date was asked for.
    script().useDesktop(javaside::kUtilHelper, "getFormatedDate");
    // An empty object leaves is_publisher_build unset, so a test runs as an ordinary build with
    // slots by day of the month. Tests that need slots by hour install their own configuration.
    installSharedGameConfig("{}");
    // The manual clock takes milliseconds, while the fixture's times are in seconds.
    os::testing::setTimeMillis(kNoon * 1000);
    // Cleared here and again in TearDown, so that a path left by one test does not reach the next
    // one. It has to happen before populateGameDB opens the database.
    VGUtil::sStorePath_.clear();
    TKGameDBManager::sharedInstance()->populateGameDB();
  }
  void TearDown() override {
    // The singletons go first, while what the base fixture provides still stands.
    TKSingletons::resetForTests();
    VGUtil::sStorePath_.clear();
    UtilTestFixture::TearDown();
  }
  // As a member it is constructed before SetUp runs and outlives TearDown, so all the dates of a
  // test fall inside its lifetime.
  testsupport::UtcTimeZone utc_;

  // Asks for the singleton on every call, because several tests purge it and the next call must
  // give the new manager.
  static TKNotificationManager* manager() { return TKNotificationManager::sharedNotificationManager(); }
  static int64_t now() { return os::nowSeconds(); }

  // A notification firing at the time; its id is the next free one unless given.
  static KWRef<TKNotificationModel> record(const std::string& id, int64_t fireAt, int32_t operationTime,
                                           tk_kObjectType type = kObjectTypeCrop, int32_t notificationId = -2) {
    // The default is -2 because -1 already has a meaning: it is what generateNotificationId
    // returns when every id is taken, and a record must be able to carry it to addNotification.
    if (notificationId == -2) notificationId = manager()->generateNotificationId();
    // The model takes a wait and the time it counts from, not a fire time. A fire time of kNoon +
    // kDay becomes 86400 and 1710072000, whose sum is the fire time again.
    return KWMakeRef<TKNotificationModel>(id, "msg " + id, static_cast<int32_t>(fireAt - now()),
                                          static_cast<int32_t>(now()), operationTime, notificationId, type);
  }
  // The local reference to the record ends with this call, so a notification seen afterwards is
  // one the manager itself holds. Tests that need the record's fire time after the addition call
  // addNotification directly.
  static void offer(const std::string& id, int64_t fireAt, int32_t operationTime,
                    tk_kObjectType type = kObjectTypeCrop) {
    manager()->addNotification(record(id, fireAt, operationTime, type).get());
  }
  // Gives the operation ids, not the notification ids that key the map. They come in the map's
  // iteration order, so comparisons with this list check order too.
  static Texts heldIds() {
    Texts ids;
    for (const auto& entry : *manager()->getNotificationsMap())
      ids.push_back(static_cast<TKNotificationModel*>(entry.second)->getId());
    return ids;
  }
  // "id@fire" of each set call, and the ids of each cancel call, since the last clear.
  Texts setCalls() {
    Texts out;
    // The device call has the fire time first and the id second; they are swapped here to read as
    // id@fire.
    for (const auto& call : calls(kHelper, "setNotification")) out.push_back(call[1] + "@" + call[0]);
    return out;
  }
  Texts cancelCalls() {
    Texts out;
    for (const auto& call : calls(kHelper, "cancelNotification")) out.push_back(call[0]);
    return out;
  }
  // Reads the table itself and not the manager's map, so it shows what the last post really wrote.
  static Texts tableRows() {
    Texts rows;
    // Sorted by notification id, so that the expected rows do not depend on the order in which
    // they were inserted.
    sqlite3_stmt* statement = TKGameDBManager::sharedInstance()->fectchData(
        "SELECT id, noti_msg, waiting_time, current_time_, operation_time, noti_id, op_type FROM local_notification "
        "ORDER BY noti_id");
    // A null statement skips the loop and gives no rows; sqlite3_finalize below accepts null as
    // well.
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
      std::string row;
      // The 7 must match the number of columns in the SELECT above. Each column is read as text,
      // so numbers appear as their decimal digits.
      for (int i = 0; i < 7; ++i) row += (i ? "|" : "") + std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
      rows.push_back(row);
    }
    sqlite3_finalize(statement);
    return rows;
  }
  // Puts a row in the table behind the manager's back; it is seen only after
  // loadNotificationsFromDb. The ASSERT inside leaves only this helper, so the test goes on after
  // a failed insert.
  static void storeRow(int notificationId, int64_t fireAt, const std::string& id = "x") {
    // There is no column list, so the values follow the table's own column order. The wait is
    // counted from kNoon and not from the clock: a row due at kNoon - 100 stores -100.
    ASSERT_TRUE(TKGameDBManager::sharedInstance()->insertData(
        "INSERT INTO local_notification VALUES (?, 0, 'stored', ?, ?, 10, ?, 1)",
        {id, static_cast<long long>(fireAt - kNoon), static_cast<long long>(kNoon), notificationId}));
  }
};

TEST_F(NotificationManagerTest, IdsAreTheNextOneOrTheLowestFree) {
  struct Case {
    const char* name;
    std::vector<int> held;
    int next;
  };
  // The ids run from 0 to 199, so a full manager holds 200.
  std::vector<int> allBut7, all;
  for (int id = 0; id <= 199; ++id) {
    all.push_back(id);
    if (id != 7) allBut7.push_back(id);
  }
  // The next id is one above the highest held, so 0, 1, 3 gives 4 although 2 is free. Only when
  // 199 is taken does the search fall back to the lowest gap, here 7, and with no gap left the
  // answer is -1.
  const Case cases[] = {{"none", {}, 0}, {"0 1 3", {0, 1, 3}, 4}, {"all but 7", allBut7, 7}, {"all", all, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(TKGameDBManager::sharedInstance()->deletetData("DELETE FROM local_notification"));
    // Three days ahead is far enough for the load to keep every row. Loading does not trim to two
    // per slot either, or 200 rows on one day could not stay held.
    for (int id : c.held) storeRow(id, kNoon + 3 * kDay);
    ASSERT_TRUE(manager()->loadNotificationsFromDb());
    EXPECT_EQ(manager()->generateNotificationId(), c.next);
  }
  // This relies on the full case being the last of the table: the manager still holds all 200, so
  // the next record gets -1 and is turned away.
  const int held = manager()->getNotificationsMap()->count();
  offer("refused", kNoon + 4 * kDay, 10);
  EXPECT_EQ(manager()->getNotificationsMap()->count(), held);
  EXPECT_TRUE(os::testing::logContains("without a free id"));
}

TEST_F(NotificationManagerTest, NightFireTimesMoveIntoTheDayExceptInPublisherBuilds) {
  const int64_t midnight = kNoon + kDay - 12 * 3600;  // 2024-03-11 00:00:00
  struct Case {
    const char* name;
    int64_t fireAt;
    int64_t expected;
  };
  // Both limits belong to the day; one second beyond either is night and moves by twelve hours.
  // 22:00:01 becomes 10:00:01 on the next day, and 07:59:59 becomes 19:59:59 on the same day.
  const Case cases[] = {
      {"08:00:00", midnight + 8 * 3600, midnight + 8 * 3600},
      {"22:00:00", midnight + 22 * 3600, midnight + 22 * 3600},
      {"22:00:01", midnight + 22 * 3600 + 1, midnight + kDay + 10 * 3600 + 1},
      {"07:59:59", midnight + 8 * 3600 - 1, midnight + 20 * 3600 - 1},
  };
  // The same during a farm's load, which remembers what it read of each date.
  for (bool held : {false, true}) {
    for (bool publisher : {false, true}) {
      installSharedGameConfig(publisher ? R"({"is_publisher_build": true})" : "{}");
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (publisher ? " publisher" : "") + (held ? " held" : ""));
        // A new manager for each combination, so that records held from an earlier one cannot
        // count towards the slot.
        TKNotificationManager::purgeSharedInstance();
        if (held) manager()->holdAdditionLog();
        KWRef<TKNotificationModel> note = record("t", c.fireAt, 10, kObjectTypeTree);
        manager()->addNotification(note.get());
        // The addition moves the record that was passed in, so the result can be read from the
        // note itself.
        EXPECT_EQ(note->getFireTime(), publisher ? c.fireAt : c.expected);
        if (held) manager()->releaseAdditionLog();
      }
    }
  }
  installSharedGameConfig("{}");
  TKNotificationManager::purgeSharedInstance();
  // The lead time has a limit that is itself too short: at 1800 seconds the notification is
  // dropped, at 1801 it is held.
  offer("short", kNoon + 1800, 1800, kObjectTypeMaker);
  offer("long", kNoon + 1801, 1801, kObjectTypeMaker);
  EXPECT_EQ(heldIds(), Texts{"long"});
}

TEST_F(NotificationManagerTest, TwoPerDayAndTheDeviceHearsOnlyAfterAPost) {
  const int64_t day = kNoon + kDay;  // 2024-03-11 12:00
  offer("a", day, 300);
  offer("b", day + 60, 100);
  offer("c", day + 120, 100);  // b and c tie; c fires last and goes
  EXPECT_EQ(heldIds(), (Texts{"a", "b"}));
  offer("d", day + 180, 50);  // the shortest goes at once
  EXPECT_EQ(heldIds(), (Texts{"a", "b"}));
  EXPECT_TRUE(setCalls().empty());
  EXPECT_TRUE(cancelCalls().empty());

  // Additions and removals only collect in the pending lists. The post is what passes them to the
  // device, rewrites the table and stores the slot counts.
  manager()->onDeltaPostSuccess();
  EXPECT_EQ(setCalls(), (Texts{"0@" + std::to_string(day), "1@" + std::to_string(day + 60)}));
  EXPECT_TRUE(cancelCalls().empty());
  EXPECT_EQ(tableRows(), (Texts{"a|msg a|86400|1710072000|300|0|1", "b|msg b|86460|1710072000|100|1|1"}));
  // The key is the day of the month of the fire time, the 11th, and the value is the number of
  // notifications held for it.
  EXPECT_EQ(KWUserDefaults::sharedInstance()->getStringForKey("notificationsPerDaySlot", ""), R"({"11":2})");

  // A pending one removed is never set nor cancelled; a set one is cancelled at the next post.
  offer("e", kNoon + 2 * kDay, 10);
  manager()->deleteNotificationWithOperationId("e", 0);
  manager()->deleteNotificationWithOperationId("a", 0);
  // "a" is already set on the device, yet its cancellation still waits for the post.
  EXPECT_EQ(cancelCalls(), Texts{});
  manager()->onDeltaPostSuccess();
  EXPECT_EQ(cancelCalls(), Texts{"0"});
  // The recorded calls were not cleared, so the two from the first post are still counted. A total
  // of 2 shows that "e" never reached the device and that "b" was not set a second time.
  EXPECT_EQ(setCalls().size(), 2u);
  EXPECT_EQ(tableRows(), Texts{"b|msg b|86460|1710072000|100|1|1"});
  // The removal of "a" takes the 11th from 2 to 1. The 12th, used only by "e", leaves no entry
  // behind, not even a zero.
  EXPECT_EQ(KWUserDefaults::sharedInstance()->getStringForKey("notificationsPerDaySlot", ""), R"({"11":1})");
}

// A farm's load holds the log of additions: the same notifications are kept and trimmed, each
// date is asked of the platform once, and one line tells the outcome.
TEST_F(NotificationManagerTest, AHeldLoadKeepsTheSameNotificationsAndLogsOnce) {
  const int64_t day = kNoon + kDay;
  manager()->holdAdditionLog();
  offer("a", day, 300);
  offer("b", day + 60, 100);
  offer("c", day + 120, 100);
  offer("d", day + 180, 50);
  // Trimming to two per slot works as usual during the hold; only the log lines wait.
  EXPECT_EQ(heldIds(), (Texts{"a", "b"}));
  EXPECT_FALSE(os::testing::logContains("notifications before adding"));
  const size_t asked = calls(javaside::kUtilHelper, "getFormatedDate").size();
  EXPECT_LE(asked, 4u) << "one question per fire time";
  manager()->releaseAdditionLog();
  // The 4 counts every addition, including "c" and "d", which were trimmed again. Nothing is to be
  // cancelled, because none of them had been set on the device.
  EXPECT_TRUE(os::testing::logContains("notifications after adding 4: 2 held, 2 to set, 0 to cancel"));
  // Past the load every addition logs again and asks again.
  offer("e", day + 240, 400);
  EXPECT_TRUE(os::testing::logContains("notifications before adding"));
  // More than asked + 1 means at least two new questions for this one addition: nothing remembered
  // during the load is used any more.
  EXPECT_GT(calls(javaside::kUtilHelper, "getFormatedDate").size(), asked + 1);
  // With 400 seconds "e" outranks "b" with 100, so the slot now keeps "a" and "e".
  EXPECT_EQ(heldIds(), (Texts{"a", "e"}));
}

// What a farm's load leaves must not depend on the hold: each sequence of additions, removals
// and posts ends in the same held, to-set and to-cancel records, ids, fire times and slots with
// the hold as without it, in zones with a summer time, a half-hour offset and none.
TEST_F(NotificationManagerTest, AHeldLoadEndsAsTheSameAdditionsOneByOne) {
  // Only the fields an operation uses matter: a post ignores all the others, and a delete ignores
  // the fire time and the type.
  struct Step {
    char op;  // 'a' offer, 'd' delete by operation id (seconds earlier as operation time), 'p' post
    std::string id;
    int64_t at;  // fire time of an offer
    int32_t operationTime;
    tk_kObjectType type;
  };
  struct Case {
    const char* name;
    const char* zone;
    std::vector<int> stored;  // ids in the table before the load, firing in three days
    std::vector<Step> steps;
    // When true, every stored row gets the operation id "x" instead of "x" and its number, so one
    // delete by operation id has several candidates.
    bool storedShareAnOperation = false;
  };
  const int64_t day = kNoon + kDay;            // 2024-03-11 12:00 UTC
  const int64_t summer = 1711846800;           // 2024-03-31 01:00 UTC, clocks go on in central Europe
  const int64_t morningChange = 1711866600;   // 2024-03-31 06:30 UTC, 07:30 there becomes 08:30
  const int64_t indiaMidnight = 1710095400;    // 2024-03-10 18:30 UTC
  const int64_t nepalMidnight = 1710094500;    // 2024-03-10 18:15 UTC
  const tk_kObjectType tree = kObjectTypeTree, maker = kObjectTypeMaker;
  // With 199 held, new ids come from the gaps: "p" gets 7, "q" gets 150, and the third finds none
  // and carries -1.
  std::vector<int> allBut7And150;
  for (int id = 0; id <= 199; ++id)
    if (id != 7 && id != 150) allBut7And150.push_back(id);
  std::vector<Step> spread;  // many trees over a day and a half, every few minutes, most trimmed
  // The steps are 1117 seconds apart, so the last fires about 37 hours after noon. The operation
  // times cycle through 100, 102, 104, 101 and 103, which gives each slot many ties to settle.
  for (int n = 0; n < 120; ++n)
    spread.push_back({'a', "t" + std::to_string(n), kNoon + 600 + n * 1117, 100 + (n * 7) % 5, tree});

  // The zones are POSIX strings, whose sign is reversed: IST-5:30 is five and a half hours ahead
  // of UTC. The steps sit a second before, on and shortly after the edges where a date remembered
  // for too long would be wrong.
  const Case cases[] = {
      {"a slot overflows, ties drop the later",
       "UTC",
       {},
       {{'a', "a", day, 300, tree}, {'a', "b", day + 60, 100, tree}, {'a', "c", day + 120, 100, tree},
        {'a', "d", day + 180, 50, tree}, {'a', "e", day + 240, 400, tree}, {'a', "f", day + 300, 400, tree}}},
      {"set ones trimmed are cancelled, cancelled ones re-added",
       "UTC",
       {},
       {{'a', "a", day, 300, tree}, {'a', "b", day + 60, 100, tree}, {'p', "", 0, 0, tree},
        {'a', "c", day + 120, 200, tree}, {'d', "a", 0, 0, tree}, {'a', "a", day + 900, 300, tree},
        {'d', "c", 0, 0, tree}, {'a', "c", day + 2 * kDay, 5, tree}}},
      {"stored ones are replaced by the load",
       "UTC",
       {0, 1, 2, 3},
       {{'d', "x0", 0, 0, tree}, {'a', "x0", kNoon + 3 * kDay + 60, 10, tree}, {'d', "x2", 0, 0, tree},
        {'a', "x2", kNoon + 3 * kDay + 120, 99, tree}, {'a', "y", kNoon + 3 * kDay + 180, 50, tree}}},
      {"stored ones of one operation go in key order",
       "UTC",
       {3, 12, 25},
       {{'d', "x", 0, 0, tree}, {'a', "x", day, 10, tree}, {'d', "x", 0, 0, tree}, {'d', "x", 0, 0, tree},
        {'a', "y", day + 60, 10, tree}},
       true},
      {"records to set sharing an operation id, trimmed and removed",
       "UTC",
       {},
       {{'a', "a", day, 300, tree}, {'a', "a", day + 60, 100, tree}, {'a', "b", day + 120, 50, tree},
        {'a', "a", day + 180, 10, tree}, {'d', "a", 0, 0, tree}, {'a', "c", day + 240, 5, tree}, {'p', "", 0, 0, tree},
        {'a', "a", day + 300, 20, tree}, {'a', "a", day + 360, 20, tree}, {'d', "a", 0, 0, tree},
        {'a', "d", day + 420, 30, tree}}},
      {"ids past the top",
       "UTC",
       allBut7And150,
       {{'a', "p", day, 10, tree}, {'a', "q", day + 60, 10, tree}, {'a', "refused", day + 120, 10, tree}}},
      {"queued products come forward",
       "UTC",
       {},
       {{'a', "m1|a", day, 3000, maker}, {'a', "m1|b", day + 3600, 3000, maker}, {'a', "m1|c", day + 7200, 3000, maker},
        {'d', "m1|a", 0, 300, maker}, {'a', "m2|a", day + 100, 3000, maker}}},
      {"night times around a summer time change",
       "CET-1CEST,M3.5.0,M10.5.0/3",
       {},
       {{'a', "a", summer - 1, 10, tree}, {'a', "b", summer, 20, tree}, {'a', "c", summer + 1799, 30, tree},
        {'a', "d", summer + 3599, 40, tree}, {'a', "e", summer - 3 * 3600 - 1, 50, tree},
        {'a', "f", summer + 5 * 3600 - 1, 60, tree}, {'a', "g", summer + 5 * 3600, 70, tree}}},
      {"a summer time change inside an hour",
       "XST-1XDT,M3.5.0/7:30,M10.5.0/3",
       {},
       {{'a', "a", morningChange - 1, 10, tree}, {'a', "b", morningChange + 600, 20, tree},
        {'a', "c", morningChange - 1200, 30, tree}, {'a', "d", morningChange + 1799, 40, tree}}},
      {"a half-hour offset's midnight inside an hour",
       "IST-5:30",
       {},
       {{'a', "a", indiaMidnight - 1, 10, tree}, {'a', "b", indiaMidnight, 20, tree},
        {'a', "c", indiaMidnight + 1000, 30, tree}, {'a', "d", indiaMidnight - 1000, 40, tree},
        {'a', "e", indiaMidnight + 12 * 3600 - 1, 50, tree}}},
      {"a quarter-hour offset",
       "NPT-5:45",
       {},
       {{'a', "a", nepalMidnight - 1, 10, tree}, {'a', "b", nepalMidnight, 20, tree}}},
      {"many trees over a day and a half", "UTC", {}, spread},
      {"many trees in summer time", "CET-1CEST,M3.5.0,M10.5.0/3", {}, spread},
  };

  // Plays one case from a clean start, with or without the hold, and returns all that can be
  // observed as one text. Two runs then compare with a single EXPECT_EQ. The log is handed out
  // separately, since it is meant to differ.
  const auto run = [&](const Case& c, bool held, std::string* logged) {
    setenv("TZ", c.zone, 1);
    // The C library picks up the changed TZ only after tzset.
    tzset();
    TKNotificationManager::purgeSharedInstance();
    // A post of the previous run stored its slot counts here. They must go before the load below
    // reads them, or the second run would start with fuller slots than the first.
    KWUserDefaults::sharedInstance()->setKeyValue("notificationsPerDaySlot", "");
    EXPECT_TRUE(TKGameDBManager::sharedInstance()->deletetData("DELETE FROM local_notification"));
    // Each stored row fires as many seconds after the third noon as its id, so no two share a fire
    // time.
    for (int id : c.stored)
      storeRow(id, kNoon + 3 * kDay + id, c.storedShareAnOperation ? "x" : "x" + std::to_string(id));
    EXPECT_TRUE(manager()->loadNotificationsFromDb());
    // Cleared after the load, so that the calls and log lines compared later come from the steps
    // alone.
    script().clearCalls();
    os::testing::clearLog();
    if (held) manager()->holdAdditionLog();
    std::string out;
    for (const Step& step : c.steps) {
      if (step.op == 'p') {
        manager()->onDeltaPostSuccess();
      } else if (step.op == 'd') {
        manager()->deleteNotificationWithOperationId(step.id, step.operationTime);
      } else {
        KWRef<TKNotificationModel> note = record(step.id, step.at, step.operationTime, step.type);
        manager()->addNotification(note.get());
        // Noted for every offer, also for one that was refused or trimmed, so that the id and the
        // moved fire time of those are compared too.
        out += step.id + "#" + std::to_string(note->getNotificationId()) + "@" + std::to_string(note->getFireTime());
        out += " ";
      }
    }
    const auto ids = [](KWArray* list) {
      std::string text;
      for (int i = 0; i < list->count(); ++i)
        text += static_cast<TKNotificationModel*>(list->getValueAtIndex(i))->getId() + " ";
      return text;
    };
    // The state is read before the hold is released, so a difference cannot be evened out by the
    // release.
    out += "\nheld " + std::to_string(manager()->getNotificationsMap()->count()) + ": ";
    for (const auto& entry : *manager()->getNotificationsMap()) {
      auto* note = static_cast<TKNotificationModel*>(entry.second);
      out += entry.first.str() + "=" + note->getId() + "@" + std::to_string(note->getFireTime()) + " ";
    }
    out += "\nto set " + ids(manager()->getPendingNotifications()) + "\nto cancel " +
           ids(manager()->getPendingCancellations());
    // The release writes the summary line, so the log is copied after it, and before the closing
    // post can add to it.
    if (held) manager()->releaseAdditionLog();
    *logged = os::testing::logText();
    // The closing post turns what is still pending into device calls, stored slots and table rows.
    // The calls listed also include those of any post among the steps.
    manager()->onDeltaPostSuccess();
    out += "\nset " + testing::PrintToString(setCalls()) + "\ncancelled " + testing::PrintToString(cancelCalls()) +
           "\nslots " + KWUserDefaults::sharedInstance()->getStringForKey("notificationsPerDaySlot", "") + "\nrows " +
           testing::PrintToString(tableRows());
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string plainLog, heldLog;
    const std::string plain = run(c, false, &plainLog);
    // Has to be read before the second run, which clears the recorded calls.
    const size_t asked = calls(javaside::kUtilHelper, "getFormatedDate").size();
    const std::string heldOutcome = run(c, true, &heldLog);
    EXPECT_EQ(heldOutcome, plain);
    // Only the two cases with 120 trees are long enough for the saving to be certain; in a short
    // one the counts may be equal.
    if (c.steps.size() > 100) {
      EXPECT_LT(calls(javaside::kUtilHelper, "getFormatedDate").size(), asked) << "two dates an hour";
    }
    // The one line of the load tells what the last addition's line tells without the hold.
    const std::string line = "notifications after adding: ";
    const size_t last = plainLog.rfind(line);
    ASSERT_NE(last, std::string::npos);
    // Takes the rest of the last such line, from behind the colon up to the line break, such as "2
    // held, 2 to set, 0 to cancel".
    const std::string counts = plainLog.substr(last + line.size(), plainLog.find('\n', last) - last - line.size());
    int additions = 0;
    // The number of additions is counted from the lines of the plain run and not from the steps,
    // since the log decides what counts as one.
    for (size_t at = plainLog.find(line); at != std::string::npos; at = plainLog.find(line, at + 1)) ++additions;
    const std::string once = "notifications after adding " + std::to_string(additions) + ": " + counts;
    EXPECT_NE(heldLog.find(once), std::string::npos) << heldLog;
    EXPECT_EQ(heldLog.find("before adding"), std::string::npos);
  }
}

// Dates are remembered for one load only, even when its manager goes before the load ends.
TEST_F(NotificationManagerTest, AManagerDroppedInsideALoadLeavesNoDatesBehind) {
  // In UTC this is an hour before the night begins, so the first addition leaves it alone.
  const int64_t nine = kNoon + kDay + 9 * 3600;  // 2024-03-11 21:00 UTC
  manager()->holdAdditionLog();
  KWRef<TKNotificationModel> before = record("t", nine, 10, kObjectTypeTree);
  manager()->addNotification(before.get());
  EXPECT_EQ(before->getFireTime(), nine);
  // The hold is still on here and is never released; dropping the manager alone has to end it.
  TKNotificationManager::purgeSharedInstance();
  setenv("TZ", "XST-2", 1);  // 21:00 UTC is 23:00 there: night
  tzset();
  KWRef<TKNotificationModel> after = record("t", nine, 10, kObjectTypeTree);
  manager()->addNotification(after.get());
  // An answer kept from the first manager would still say 21:00 and leave the time as it was. Read
  // anew it is 23:00, and twelve hours later is 11:00 there.
  EXPECT_EQ(after->getFireTime(), nine + 43200);
}

// Deleting by notification id forgets the record and nothing else: the device is not told.
TEST_F(NotificationManagerTest, DeletingByIdOnlyForgetsTheRecord) {
  const int64_t day = kNoon + kDay;
  offer("a", day, 300);
  offer("b", day + 60, 100);
  manager()->onDeltaPostSuccess();
  ASSERT_EQ(heldIds(), (Texts{"a", "b"}));
  // The first offer received id 0, so this is "a", which the device already knows.
  manager()->deleteNotification(0);
  EXPECT_EQ(heldIds(), Texts{"b"});
  manager()->deleteNotification(42);
  EXPECT_EQ(heldIds(), Texts{"b"}) << "an id that is not held changes nothing";
  manager()->onDeltaPostSuccess();
  EXPECT_TRUE(cancelCalls().empty());
  // The highest id still held is 1, so the next is 2; the freed 0 is not handed out again yet.
  EXPECT_EQ(manager()->generateNotificationId(), 2);
}

// The part of the operation id before the bar tells the queues apart. Each product fires on a day
// of its own, so no slot fills up and trimming plays no part.
TEST_F(NotificationManagerTest, AProductReadyEarlyBringsTheRestOfItsQueueForward) {
  offer("m1|a", kNoon + kDay, 3000, kObjectTypeMaker);
  offer("m1|b", kNoon + 2 * kDay, 3000, kObjectTypeMaker);
  offer("m1|c", kNoon + 3 * kDay, 3000, kObjectTypeMaker);
  offer("m2|a", kNoon + 4 * kDay, 3000, kObjectTypeMaker);
  // "m1|a" is ready 300 seconds early, so whatever waits behind it in m1 is ready 300 seconds
  // early as well.
  manager()->deleteNotificationWithOperationId("m1|a", 300);
  EXPECT_EQ(heldIds(), (Texts{"m1|b", "m1|c", "m2|a"}));
  for (const auto& entry : *manager()->getNotificationsMap()) {
    auto* note = static_cast<TKNotificationModel*>(entry.second);
    const int64_t day = note->getId() == "m1|b" ? 2 : note->getId() == "m1|c" ? 3 : 4;
    // The two left in m1 fire 300 seconds sooner, while m2 keeps its time.
    EXPECT_EQ(note->getFireTime(), kNoon + day * kDay - (day < 4 ? 300 : 0)) << note->getId();
  }
}

TEST_F(NotificationManagerTest, LoadingCancelsWhatIsDueTooSoon) {
  for (bool publisher : {false, true}) {
    SCOPED_TRACE(publisher ? "publisher" : "ordinary");
    installSharedGameConfig(publisher ? R"({"is_publisher_build": true})" : "{}");
    script().clearCalls();
    ASSERT_TRUE(TKGameDBManager::sharedInstance()->deletetData("DELETE FROM local_notification"));
    // The limit itself is still too soon: a row exactly this far ahead is cancelled, and one a
    // second later is kept.
    const int64_t boundary = publisher ? 120 : 1800;
    // A slot is an hour of the day in publisher builds and a day of the month otherwise. At noon
    // on the 10th the keys are "12" and "10".
    const std::string slot = publisher ? "12" : "10";
    storeRow(1, kNoon + boundary, "due soon");
    storeRow(2, kNoon - 100, "past");
    storeRow(3, kNoon + boundary + 1, "later");
    // The raw string pieces join to {"10": 2} or {"12": 2}. The count starts at 2 so that giving
    // back one place can be told from giving back two.
    KWUserDefaults::sharedInstance()->setKeyValue("notificationsPerDaySlot", R"({")" + slot + R"(": 2})");
    ASSERT_TRUE(manager()->loadNotificationsFromDb());
    EXPECT_EQ(heldIds(), Texts{"later"});
    // Unlike a removal during play, the load tells the device at once, without waiting for a post.
    EXPECT_EQ(cancelCalls(), (Texts{"1", "2"}));
    EXPECT_EQ(manager()->getSlotCounts()->getIntValueForKey(slot, -1), 1) << "only the one not yet fired frees";
  }
}

TEST_F(NotificationManagerTest, LoadingForgetsSlotsNoLongerAhead) {
  struct Case {
    const char* name;
    bool publisher;
    int64_t at;
    // Together the two lists fill the stored counts: slots the load must keep, and one on each
    // side of them that it must drop.
    std::vector<int> kept, gone;
  };
  const int64_t march30 = 1711800000;  // 2024-03-30 12:00:00
  const int64_t eight = 1711828800;    // 2024-03-30 20:00:00
  // The current slot and the ten after it stay, across the wrap. From 30 March that is 30, 31 and
  // then 1 to 9; from 20:00 it is 20 to 23 and then 0 to 6.
  const Case cases[] = {
      {"30 March", false, march30, {30, 31, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 29}},
      {"20:00 publisher", true, eight, {20, 21, 22, 23, 0, 1, 2, 3, 4, 5, 6}, {7, 19}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    installSharedGameConfig(c.publisher ? R"({"is_publisher_build": true})" : "{}");
    os::testing::setTimeMillis(c.at * 1000);
    KWRef<KWMap> counts = KWMakeRef<KWMap>();
    std::string text = "{";
    for (const std::vector<int>* slots : {&c.kept, &c.gone})
      for (int slot : *slots) text += (text.size() > 1 ? ", \"" : "\"") + std::to_string(slot) + "\": 1";
    KWUserDefaults::sharedInstance()->setKeyValue("notificationsPerDaySlot", text + "}");
    ASSERT_TRUE(manager()->loadNotificationsFromDb());
    for (int slot : c.kept) EXPECT_EQ(manager()->getSlotCounts()->getIntValueForKey(std::to_string(slot), 0), 1) << slot;
    // The entry itself must be gone, as a count of zero would also give a value here.
    for (int slot : c.gone) EXPECT_EQ(manager()->getSlotCounts()->getValueForKey(std::to_string(slot)), nullptr) << slot;
  }
}

TEST_F(NotificationManagerTest, BadStoredCountsAndAnUnreadableTable) {
  // One value that is no number discards the whole set of counts, but the load still succeeds and
  // goes on with none.
  KWUserDefaults::sharedInstance()->setKeyValue("notificationsPerDaySlot", R"({"10": "two"})");
  EXPECT_TRUE(manager()->loadNotificationsFromDb());
  EXPECT_EQ(manager()->getSlotCounts()->count(), 0);
  EXPECT_TRUE(os::testing::logContains("no object of numbers"));

  storeRow(5, kNoon + 3 * kDay);
  ASSERT_TRUE(manager()->loadNotificationsFromDb());
  // Makes sure something is held, so that the empty map after the failed load below proves it was
  // emptied.
  ASSERT_EQ(manager()->getNotificationsMap()->count(), 1);
  ASSERT_TRUE(TKGameDBManager::sharedInstance()->updateData("DROP TABLE local_notification"));
  // A table that cannot be read makes the load fail, and what was held before is not kept.
  EXPECT_FALSE(manager()->loadNotificationsFromDb());
  EXPECT_EQ(manager()->getNotificationsMap()->count(), 0);
}

TEST_F(NotificationManagerTest, LongDurationRemindersAreSetAwayAndCancelledOnReturn) {
  manager()->scheduleLongDurationNotifications();
  const Texts set = setCalls();
  ASSERT_EQ(set.size(), 2u);
  // Seven days ahead for 7777 and three days for 3333. Both ids lie above 199, so they cannot meet
  // one from generateNotificationId.
  EXPECT_EQ(set[0], "7777@" + std::to_string(kNoon + 604800));
  EXPECT_EQ(set[1], "3333@" + std::to_string(kNoon + 259200));
  // The third argument is the message; index 1 is the second call, the reminder after three days.
  EXPECT_EQ(calls(kHelper, "setNotification")[1][2], "NOTIFICATION_ANIMALS_MISSING");
  // These reminders go straight to the device without a post. They are neither held nor pending,
  // so they take no slot and no table row.
  EXPECT_EQ(manager()->getNotificationsMap()->count(), 0);
  EXPECT_EQ(manager()->getPendingNotifications()->count(), 0);
  manager()->unScheduleLongDurationNotifications();
  EXPECT_EQ(cancelCalls(), (Texts{"3333", "7777"}));
}

TEST_F(NotificationManagerTest, RecordForms) {
  // The quote and the semicolon in the message would break an SQL statement put together from
  // text, which the trip through the table below would show.
  KWRef<TKNotificationModel> note = KWMakeRef<TKNotificationModel>("m|o", "it's ready; DROP TABLE x", 7200, 1700000000,
                                                                   3600, 4, kObjectTypeMaker);
  KWRef<KWMap> map = KWRef<KWMap>::adopt(note->getMapR());
  EXPECT_EQ(map->getStringValueForKey("cid", ""), "4");
  // The JSON has no message, so equal JSON says nothing about the text; after the table read it is
  // compared on its own.
  EXPECT_EQ(note->getAsJSON(),
            R"({"mo_id":"m|o","waiting_time":7200,"current_time":1700000000,"operation_time":3600,"cid":4,"operation_type":2})");
  KWRef<TKNotificationModel> back = KWMakeRef<TKNotificationModel>();
  EXPECT_TRUE(back->populate(map.get()));
  EXPECT_EQ(back->getAsJSON(), note->getAsJSON());

  // A record without its operation id is refused, and the message is not filled in either.
  map->deleteValueForKey("mo_id");
  KWRef<TKNotificationModel> noId = KWMakeRef<TKNotificationModel>();
  EXPECT_FALSE(noId->populate(map.get()));
  EXPECT_EQ(noId->getMessage(), "");
  map->deleteValueForKey("cid");
  EXPECT_FALSE(KWMakeRef<TKNotificationModel>()->populate(map.get()));

  // Written through a post and read back, every field is the same; the text stays a value.
  manager()->addNotification(note.get());
  manager()->onDeltaPostSuccess();
  KWRef<KWMap> rows = KWRef<KWMap>::adopt(
      TKGameDBManager::sharedInstance()->fetchAllDataInMapR<TKNotificationModel>("SELECT * FROM local_notification"));
  ASSERT_TRUE(rows);
  // The rows come back keyed by notification id as text, here the 4 given to the constructor.
  auto* read = dynamic_cast<TKNotificationModel*>(rows->getValueForKey("4"));
  ASSERT_NE(read, nullptr);
  // An addition can move the record's own fire time, so the row is compared with the note as it is
  // now and not with the JSON checked earlier.
  EXPECT_EQ(read->getAsJSON(), note->getAsJSON());
  EXPECT_EQ(read->getMessage(), note->getMessage());
  EXPECT_EQ(read->getDate(), note->getDate());
}

}  // namespace

// Slots read the platform's date text word by word, whatever blanks lie between the words.
TEST(NotificationDateTextTest, DayAndHourAreReadFromTheWords) {
  struct Case {
    const char* date;
    int day;
    int hour;
  };
  // The day is the first word and the hour the fourth, up to its colon. A missing word gives -1,
  // while a word that is there but does not start with a number gives 0, as "Mar" does.
  const Case cases[] = {
      {"11 Mar 2024 12:00:00", 11, 12},
      {"  3\tMar  2024\n07:59:59 ", 3, 7},
      {"11 Mar 2024", 11, -1},
      {"Mar 11 2024 1:02", 0, 1},
      {"", -1, -1},
      {" \t ", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    // Both are static and work on the text alone, so a plain TEST without the fixture is enough.
    EXPECT_EQ(TKNotificationManager::getDayFromDate(c.date), c.day);
    EXPECT_EQ(TKNotificationManager::getHourFromDate(c.date), c.hour);
  }
}
