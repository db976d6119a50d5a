// The makers' production queues and output lists: the server read in order-id order, queueing
// with the ready notification, finishing and collecting, and what each records in the change set.
#include <string>
#include <vector>

#include "ProductionFixture.h"
#include "tests/support/GameConfigFixture.h"
#include "Classes/Backend/Models/TKMaker.h"
#include "Classes/Makers/TKMakerOperationManager.h"
#include "Classes/Makers/TKMakerOperationModel.h"
#include "Classes/Makers/TKMakerOutputManager.h"
#include "Classes/Notifications/TKNotificationManager.h"
#include "Classes/Notifications/TKNotificationModel.h"
#include "platform/os/os.h"

namespace production {
namespace {

// Follows products through a maker's two lists: the queue of what is still to be made and the
// outputs waiting to be collected. Entries arrive as server JSON, built by the first helper, or
// are queued one by one as a player would. Loading sorts and files them silently, while queueing
// also records a change and offers a notification whose wait depends on the maker's start time and
// on the products ahead. The tests read the lists back as client ids and count the pending
// changes, which both managers write to the same shared change set.
std::string entry(const std::string& cid, const std::string& maker, const std::string& meta, int order) {
  return R"({"cid":")" + cid + R"(","maker_id":")" + maker + R"(","meta_id":")" + meta + R"(","order_id":)" +
         std::to_string(order) + "}";
}

// A null list gives an empty vector, so an unknown maker and an emptied list look alike here.
// Tests that must tell them apart check the pointer itself.
std::vector<std::string> clientIds(KWArray* list) {
  std::vector<std::string> ids;
  for (int i = 0; list && i < list->count(); ++i) {
    ids.push_back(static_cast<TKMakerOperationModel*>(list->getValueAtIndex(i))->getClientId());
  }
  return ids;
}

class MakerQueueTest : public ProductionTest {
 protected:
  TKMakerOperationManager* queues() { return state()->getMakerOperationManager(); }
  TKMakerOutputManager* outputs() { return state()->getMakerOutputManager(); }

  // A maker on the current farm whose head product started `ago` seconds before now.
  void placeMaker(const std::string& cid, int32_t ago) {
    KWRef<TKMaker> maker = KWRef<TKMaker>::adopt(new TKMaker(cid, makeGridPoint(2, 2), kMakerKey, kObjectTypeMaker));
    // The head's remaining time is worked out from this start, so a larger `ago` shortens every
    // wait in the queue, and one beyond the product's time makes the head overdue.
    maker->setStartTime(gamestatetests::kServerTime - ago);
    farm()->addObject(maker.get(), kObjectTypeMaker);
  }
  void queue(const std::string& cid, const std::string& maker, const std::string& meta) {
    KWArray* list = queues()->getMakerOperations(maker);
    auto* last = list && list->count() > 0
                     ? static_cast<TKMakerOperationModel*>(list->getValueAtIndex(list->count() - 1))
                     : nullptr;
    // The new id is one past the last entry's, which keeps the queue in order-id order: after ids
    // 1 and 2 the next is 3. A missing or empty queue starts at 1.
    const int order = last ? last->getOrderId() + 1 : 1;
    KWRef<TKMakerOperationModel> model = KWMakeRef<TKMakerOperationModel>(cid, meta, maker, order);
    queues()->addSlotOperation(model.get(), true);
  }
  // The notification offered for the queued product, when the manager kept it.
  static TKNotificationModel* notificationOf(const std::string& maker, const std::string& cid) {
    // Notifications are looked up by maker and client id joined with a bar, such as "m|c1", so the
    // same client id under another maker does not match.
    std::vector<TKNotificationModel*> found =
        TKNotificationManager::sharedNotificationManager()->getNotificationsForOperationId(maker + "|" + cid);
    return found.empty() ? nullptr : found.front();
  }
  // Publisher builds keep products due after 2 minutes as they are, with no night shift.
  static void publisherBuild() { installSharedGameConfig(R"({"is_publisher_build": true})"); }
};

TEST(MakerOperationModelTest, ReadsTheServerKeysAndStopsAtTheFirstMissingOne) {
  struct Case {
    const char* json;
    bool ok;
    const char* cid;
    int order;
    const char* maker;
  };
  // The rows show the reading order: cid, order_id, maker_id, meta_id. Fields read before the
  // failure keep their values and later ones stay at their defaults, so a missing cid leaves the
  // order at 0. A missing order id reads as -1, and an explicit -1 is refused in the same way.
  const Case cases[] = {
      {R"({"cid":"c","order_id":4,"maker_id":"m","meta_id":"4_2_1"})", true, "c", 4, "m"},
      {R"({"order_id":4,"maker_id":"m","meta_id":"4_2_1"})", false, "", 0, ""},
      {R"({"cid":"c","maker_id":"m","meta_id":"4_2_1"})", false, "c", -1, ""},
      {R"({"cid":"c","order_id":-1,"maker_id":"m","meta_id":"4_2_1"})", false, "c", -1, ""},
      {R"({"cid":"c","order_id":2,"meta_id":"4_2_1"})", false, "c", 2, ""},
      {R"({"cid":"c","order_id":2,"maker_id":"m"})", false, "c", 2, "m"},
  };
  for (const Case& c : cases) {
    KWRef<TKMakerOperationModel> model = KWMakeRef<TKMakerOperationModel>();
    // The temporary map lives until the end of this full expression, so the raw pointer is valid
    // for the whole call.
    EXPECT_EQ(model->populate(mapFromJson(c.json).get()), c.ok) << c.json;
    EXPECT_EQ(model->getClientId(), c.cid) << c.json;
    EXPECT_EQ(model->getOrderId(), c.order) << c.json;
    EXPECT_EQ(model->getMakerId(), c.maker) << c.json;
  }
  KWRef<TKMakerOperationModel> model = KWMakeRef<TKMakerOperationModel>();
  EXPECT_FALSE(model->populate(nullptr));
}

TEST(MakerOperationModelTest, WritesItsChangeMapAndEscapedJson) {
  // The quote and the backslash are there for the escaping: the map must hold them raw, while the
  // JSON text must escape both.
  KWRef<TKMakerOperationModel> record = KWMakeRef<TKMakerOperationModel>("c\"1", "4_2_1", "m\\1", 3);
  const TKMakerOperationModel& model = *record;
  KWRef<KWMap> map = KWRef<KWMap>::adopt(model.getMapR());
  EXPECT_EQ(map->getStringValueForKey("cid", ""), "c\"1");
  EXPECT_EQ(map->getStringValueForKey("meta_id", ""), "4_2_1");
  EXPECT_EQ(map->getStringValueForKey("maker_id", ""), "m\\1");
  EXPECT_EQ(map->getIntValueForKey("order_id", 0), 3);
  EXPECT_EQ(model.getAsJSON(), R"({"cid":"c\"1","meta_id":"4_2_1","maker_id":"m\\1","order_id":3})");
  // What it writes reads back as the same record.
  KWRef<TKMakerOperationModel> back = KWMakeRef<TKMakerOperationModel>();
  ASSERT_TRUE(back->populate(mapFromJson(model.getAsJSON()).get()));
  EXPECT_EQ(back->getClientId(), "c\"1");
  EXPECT_EQ(back->getMakerId(), "m\\1");
}

TEST_F(MakerQueueTest, ServerEntriesLoadInOrderIdOrderAndEqualIdsKeepTheirServerOrder) {
  // The array comes as 3, 1, 2, 2. c2a and c2b share id 2 and must stay in that order, so the sort
  // has to be stable. x1 has id 1 as well but belongs to another maker and must not mix in.
  KWRef<KWArray> ops = arrayFromJson("[" + entry("c3", "m", kBread, 3) + "," + entry("c1", "m", kBread, 1) + "," +
                                     entry("c2a", "m", kButter, 2) + "," + entry("c2b", "m", kBread, 2) + "," +
                                     entry("x1", "other", kBread, 1) + "]");
  ASSERT_TRUE(queues()->loadArrayFromServer(ops.get()));
  EXPECT_EQ(clientIds(queues()->getMakerOperations("m")), (std::vector<std::string>{"c1", "c2a", "c2b", "c3"}));
  EXPECT_EQ(clientIds(queues()->getMakerOperations("other")), std::vector<std::string>{"x1"});

  KWRef<KWArray> outs = arrayFromJson("[" + entry("o2", "m", kBread, 2) + "," + entry("o1", "m", kBread, 1) + "]");
  ASSERT_TRUE(outputs()->loadArrayFromServer(outs.get()));
  EXPECT_EQ(clientIds(outputs()->getMakerOutputs("m")), (std::vector<std::string>{"o1", "o2"}));

  // Loaded entries are neither recorded nor announced.
  EXPECT_EQ(pendingPut("maker_operations"), 0);
  EXPECT_EQ(pendingPut("maker_outputs"), 0);
  EXPECT_EQ(TKNotificationManager::sharedNotificationManager()->getPendingNotifications()->count(), 0);
}

TEST_F(MakerQueueTest, AnUnreadableEntryFailsTheLoadAndKeepsWhatCameBefore) {
  struct Case {
    const char* name;
    std::string json;
    std::vector<std::string> kept;
  };
  // What is kept depends on the sorted order, not on the array's. c0 without an order id moves
  // ahead of c1 and fails first, so nothing is filed. The entry with id 2 but no maker fails
  // between c1 and c3, so only c1 stays. A 7 in place of a map leaves nothing, although c1 stands
  // before it.
  const Case cases[] = {
      {"no order id sorts first", "[" + entry("c1", "m", kBread, 1) + R"(,{"cid":"c0","maker_id":"m","meta_id":")" +
                                      kBread + R"("}])",
       {}},
      {"no maker id", "[" + entry("c1", "m", kBread, 1) + R"(,{"cid":"c2","meta_id":"4_2_1","order_id":2})" + "," +
                          entry("c3", "m", kBread, 3) + "]",
       {"c1"}},
      {"not a map", "[" + entry("c1", "m", kBread, 1) + ",7]", {}},
  };
  for (const Case& c : cases) {
    // Both lists are dropped first, or a c1 kept by an earlier case would show up in this one.
    queues()->deleteMakerOperations("m");
    outputs()->deleteMakerOutputs("m");
    KWRef<KWArray> ops = arrayFromJson(c.json);
    EXPECT_FALSE(queues()->loadArrayFromServer(ops.get())) << c.name;
    EXPECT_EQ(clientIds(queues()->getMakerOperations("m")), c.kept) << c.name;
    // The text is parsed again so that the outputs load starts from the server's order, whatever
    // the first load did to its array.
    KWRef<KWArray> outs = arrayFromJson(c.json);
    EXPECT_FALSE(outputs()->loadArrayFromServer(outs.get())) << c.name;
    EXPECT_EQ(clientIds(outputs()->getMakerOutputs("m")), c.kept) << c.name;
  }
  EXPECT_FALSE(queues()->loadArrayFromServer(nullptr));
  EXPECT_FALSE(outputs()->loadArrayFromServer(nullptr));
}

TEST_F(MakerQueueTest, AQueuedProductWithoutACatalogueRowIsSkippedAtLoad) {
  // The capture must be ended by releaseLog below. The checks between them are EXPECTs, which
  // continue after a failure, so the release is still reached.
  os::testing::captureLog();
  KWRef<KWArray> ops = arrayFromJson("[" + entry("c1", "m", "9_9_9", 1) + "," + entry("c2", "m", kBread, 2) + "]");
  // An unknown product is no reading error: the load goes on, files c2 and succeeds, and the log
  // names the missing key.
  EXPECT_TRUE(queues()->loadArrayFromServer(ops.get()));
  EXPECT_EQ(clientIds(queues()->getMakerOperations("m")), std::vector<std::string>{"c2"});
  EXPECT_NE(os::testing::logText().find("9_9_9"), std::string::npos);
  os::testing::releaseLog();
}

TEST_F(MakerQueueTest, QueueingSchedulesTheReadyNotificationAfterEveryProductBeforeIt) {
  // This has to come before any queueing, because the wait is fixed when the product is queued.
  publisherBuild();
  placeMaker("m", 100);
  queue("c1", "m", kBread);
  TKNotificationModel* first = notificationOf("m", "c1");
  ASSERT_NE(first, nullptr);
  // The maker started 100 s ago on a product of 600 s, so 500 s remain.
  EXPECT_EQ(first->getWaitingTime(), kBreadTime - 100) << "the head's remaining time from the maker's start";
  EXPECT_EQ(first->getOperationTime(), kBreadTime);
  EXPECT_EQ(first->getOperationType(), kObjectTypeMaker);
  // The notification's current time follows the device clock, while the maker's start was set from
  // the server time.
  EXPECT_EQ(first->getCurrentTime(), static_cast<int32_t>(os::nowSeconds()));
  // Searching backwards from position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(first->getMessage().rfind("Bread ", 0), 0u) << first->getMessage();

  queue("c2", "m", kButter);
  queue("c3", "m", kBread);
  TKNotificationModel* third = notificationOf("m", "c3");
  ASSERT_NE(third, nullptr);
  // The wait is 500 s for the head, 90 for the butter and 600 for c3 itself, 1190 in all. The
  // operation time stays that of c3 alone.
  EXPECT_EQ(third->getWaitingTime(), (kBreadTime - 100) + kButterTime + kBreadTime);
  EXPECT_EQ(third->getOperationTime(), kBreadTime);
  EXPECT_NE(third->getNotificationId(), first->getNotificationId());

  EXPECT_EQ(clientIds(queues()->getMakerOperations("m")), (std::vector<std::string>{"c1", "c2", "c3"}));
  EXPECT_EQ(static_cast<TKMakerOperationModel*>(queues()->getMakerOperations("m")->getValueAtIndex(2))->getOrderId(),
            3);
  EXPECT_EQ(pendingPut("maker_operations"), 3);
}

TEST_F(MakerQueueTest, AnOverdueHeadLowersTheWaitAndAMissingMakerAddsNothing) {
  publisherBuild();
  // The head was due 50 s ago, and this surplus is not cut off at zero: c2 waits -50 + 600 = 550
  // s.
  placeMaker("late", kBreadTime + 50);
  queue("c1", "late", kBread);
  queue("c2", "late", kBread);
  ASSERT_NE(notificationOf("late", "c2"), nullptr);
  EXPECT_EQ(notificationOf("late", "c2")->getWaitingTime(), kBreadTime - 50);

  // No maker "gone" is on the farm, so there is no start time to count from and the head adds 0 s.
  // d1 is therefore due at once, and d2 waits only its own 600 s.
  queue("d1", "gone", kBread);
  EXPECT_EQ(notificationOf("gone", "d1"), nullptr) << "due at once: not notified";
  queue("d2", "gone", kBread);
  ASSERT_NE(notificationOf("gone", "d2"), nullptr);
  EXPECT_EQ(notificationOf("gone", "d2")->getWaitingTime(), kBreadTime);
}

TEST_F(MakerQueueTest, FinishingMovesTheHeadToTheOutputsAndCollectingRemovesIt) {
  KWRef<KWArray> ops = arrayFromJson("[" + entry("c1", "m", kBread, 1) + "," + entry("c2", "m", kButter, 2) + "]");
  ASSERT_TRUE(queues()->loadArrayFromServer(ops.get()));

  // Both changes belong in one posting bracket, so that the new output and the removed queue entry
  // are not sent apart.
  state()->stopPosting();
  auto* head = static_cast<TKMakerOperationModel*>(queues()->getMakerOperations("m")->getValueAtIndex(0));
  // The output is a new record with its own client id that takes only the product from the head.
  // The head has to be read before deleteOperation removes it.
  KWRef<TKMakerOperationModel> done = KWMakeRef<TKMakerOperationModel>("f1", head->getMetaId(), "m", 1);
  outputs()->addOutput(done.get(), true);
  queues()->deleteOperation("m");
  // Neither manager may end the caller's bracket, so posting is still off after both calls.
  EXPECT_TRUE(state()->isPostingDisabled());
  state()->resumePosting();

  EXPECT_EQ(clientIds(queues()->getMakerOperations("m")), std::vector<std::string>{"c2"});
  EXPECT_EQ(clientIds(outputs()->getMakerOutputs("m")), std::vector<std::string>{"f1"});
  EXPECT_EQ(pendingPut("maker_outputs"), 1);
  EXPECT_EQ(pendingDelete("maker_operations"), 1);
  EXPECT_EQ(TKNotificationManager::sharedNotificationManager()->getPendingNotifications()->count(), 0)
      << "an output is not announced";

  outputs()->deleteOutput("m");
  EXPECT_EQ(clientIds(outputs()->getMakerOutputs("m")), std::vector<std::string>{});
}

TEST_F(MakerQueueTest, RemovingFromEmptyOrUnknownListsRecordsNothing) {
  KWRef<KWArray> ops = arrayFromJson("[" + entry("c1", "m", kBread, 1) + "]");
  ASSERT_TRUE(queues()->loadArrayFromServer(ops.get()));
  KWRef<KWArray> outs = arrayFromJson("[" + entry("o1", "m", kBread, 1) + "]");
  ASSERT_TRUE(outputs()->loadArrayFromServer(outs.get()));
  // One real removal from each list sets the counts to 1. The calls that follow must leave them
  // there, which shows that an empty or unknown list adds no delete record.
  queues()->deleteOperation("m");
  outputs()->deleteOutput("m");
  ASSERT_EQ(pendingDelete("maker_operations"), 1);
  ASSERT_EQ(pendingDelete("maker_outputs"), 1);

  queues()->deleteOperation("m");
  queues()->deleteOperation("unknown");
  outputs()->deleteOutput("m");
  outputs()->deleteOutput("unknown");
  ASSERT_NE(queues()->getMakerOperations("m"), nullptr) << "the emptied queue stays";
  EXPECT_EQ(queues()->getMakerOperations("m")->count(), 0);
  ASSERT_NE(outputs()->getMakerOutputs("m"), nullptr);
  EXPECT_EQ(pendingDelete("maker_operations"), 1);
  EXPECT_EQ(pendingDelete("maker_outputs"), 1);

  // Dropping a destroyed maker's lists records nothing either.
  queue("c2", "m", kBread);
  queues()->deleteMakerOperations("m");
  outputs()->deleteMakerOutputs("m");
  EXPECT_EQ(queues()->getMakerOperations("m"), nullptr);
  EXPECT_EQ(outputs()->getMakerOutputs("m"), nullptr);
  EXPECT_EQ(pendingDelete("maker_operations"), 1);
}

}  // namespace
}  // namespace production
