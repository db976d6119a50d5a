// The currency event log: the record of a change, the serial queue of posts to "logBatchJson",
// the one resend after a failure and the drop on 1111.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "tests/support/GameConfigFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "services/social/SLCUser.h"
#include "Classes/Analytics/TKEventLogManager.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "platform/java/UtilHelper.h"
#include "platform/os/os.h"

namespace analyticstest {
namespace {

// The configured game_log_server_url followed by the endpoint name. It has to change together with
// the config in SetUp.
const char kLogPath[] = "https://log.test/logBatchJson";

class CurrencyLog : public AnalyticsFixture {
 protected:
  void SetUp() override {
    AnalyticsFixture::SetUp();
    script().setReturn(javaside::kUtilHelper, "getAppVersion", 1.5f);
    script().setReturn(javaside::kUtilHelper, "getDevicePlatform", int32_t{2});
    script().setReturn(javaside::kUtilHelper, "getUDID", std::string("device-77"));
    script().setReturn(javaside::kUtilHelper, "getBuildNumber", std::string("b-31"));
    script().setReturn(javaside::kUtilHelper, "getOSVersion", std::string("13"));
    script().useDesktop(javaside::kUtilHelper, "calculateSHA256");
    // The salt is put into the config as a quoted JSON string. answerLast hashes its bodies with
    // the same constant, so the two must stay equal.
    installSharedGameConfig(withKey(R"({"game_id": 7, "app_key": "ak", "game_code": "farm", "game_name": "Farm",
      "game_server_url": "https://game.test/", "social_server_url": "https://social.test/",
      "game_log_server_url": "https://log.test/", "in_app_log_server_url": "https://iap.test/"})",
                                    "request_salt", (std::string("\"") + kTestRequestSalt + "\"").c_str()));
    user_.setUserKey("user-key-1");
    // The loader gets a plain pointer to a member of this fixture, which is why TearDown has to
    // clear it before the fixture is destroyed.
    VGGameLoader::sharedInstance()->setSocialUser(&user_);
    hooks().userId = [] { return std::string("p-1"); };
    hooks().logCount = [this] { return logCount_; };
  }
  void TearDown() override {
    VGGameLoader::sharedInstance()->setSocialUser(nullptr);
    AnalyticsFixture::TearDown();
  }

  // In a fetch call, argument 0 is the address, 1 the body, 3 the id used to answer or fail the
  // request and 4 the request method.
  std::vector<javaside::JavaCall> posts() { return callsOf(javaside::kNetworkHelper, "fetch"); }
  // The record of each post, parsed back from its body.
  std::vector<std::string> postedAmounts() {
    // Gives one "SUBJECT amount" entry per post since the calls were last cleared, such as
    // "COINS_UPDATE -50". A resend shows up as a second equal entry, and "?" stands for a record
    // without a batch.
    std::vector<std::string> out;
    for (const javaside::JavaCall& post : posts()) {
      EXPECT_EQ(post.args[0].asString(), kLogPath);
      KWRef<KWMap> record = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(post.args[1].asString()));
      KWMap* batch = record ? static_cast<KWMap*>(record->getValueForKey("log_batch")) : nullptr;
      out.push_back(record->getStringValueForKey("subject", "") + " " +
                    (batch ? std::to_string(batch->getIntValueForKey("amount", 0)) : "?"));
    }
    return out;
  }
  // Answers the newest post, so at least one must exist. The status and code go into the envelope,
  // and the hash covers the salt followed by the exact body text. Draining runs the completion, so
  // the next record has already been posted on return.
  void answerLast(bool status, int code = 200) {
    std::string body = std::string(R"({"Required": {"status": )") + (status ? "true" : "false") +
                       R"(, "statusCode": )" + std::to_string(code) + R"(}, "Response": {}})";
    script().answerFetch(posts().back().args[3].asInt(), body,
                         javaside::UtilHelper::sha256Hex(std::string(kTestRequestSalt) + body));
    drain();
  }
  // Fails the request itself, with no envelope to read, unlike answerLast(false), where an answer
  // arrives and reports the failure.
  void failLast(int code) {
    script().failFetch(posts().back().args[3].asInt(), code);
    drain();
  }
  // The deliveries of the frame hand the records to the queue.
  void nextFrames() { stepMillis(150); }

  SLCUser user_;
  int32_t logCount_ = 41;
};

TEST_F(CurrencyLog, ARecordCarriesTheChangeThePlayerAndTheDevice) {
  // Operation 2 subtracts and currency 2 is coins, so the change of 50 is posted as COINS_UPDATE
  // with an amount of -50.
  analytics()->logCurrencyUpdateEvent(50, 2, 2, "TRUCKORDER");
  EXPECT_TRUE(posts().empty()) << "handed to the queue about 0.1 s later";
  nextFrames();
  ASSERT_EQ(posts().size(), 1u);
  EXPECT_EQ(posts()[0].args[4].asInt(), 2) << "a POST";
  KWRef<KWMap> record = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(posts()[0].args[1].asString()));
  ASSERT_TRUE(record);
  // The batch belongs to the record, so a reference of its own is taken before the key is deleted.
  // Without it the batch could be freed before it is compared below.
  KWRef<KWMap> batch = KWRef<KWMap>::retain(static_cast<KWMap*>(record->getValueForKey("log_batch")));
  record->deleteValueForKey("log_batch");
  // The outer "udid" holds the player id. The device's id is in the batch under "meid".
  EXPECT_EQ(KWJsonUtil::getStringFromMap(record.get()),
            R"({"game":"Farm","log_count":41,"subject":"COINS_UPDATE","udid":"p-1"})");
  EXPECT_EQ(KWJsonUtil::getStringFromMap(batch.get()),
            R"({"act_date":1700000000,"action_performed":"TRUCKORDER","amount":-50,"barn_capacity":50,)"
            R"("build_number":"b-31","coins_balance":900,"device_type":"Android","gems_balance":40,"level":7,)"
            R"("log_count":41,"meid":"device-77","os_version":"13","player_id":"p-1","reg_date":1600000000,)"
            R"("silo_capacity":75,"version_number":"1.5","vouchers_balance":9})");
  EXPECT_FALSE(os::testing::logContains("device-77")) << "the posted record stays out of the log";
  answerLast(true);
}

TEST_F(CurrencyLog, SubjectAndSignFollowTheCurrencyAndTheOperation) {
  struct Case {
    int32_t amount, operation, currency;
    const char* posted;
  };
  // Subtracting posts the negative of the magnitude, so 20 and -20 both give -20. Adding keeps the
  // sign as it is, so -7 stays -7. Currencies 7 and 11 have no subject and make no record.
  const Case cases[] = {{5, 1, 1, "GEMS_UPDATE 5"},         {20, 2, 4, "TRAINPOINTS_UPDATE -20"},
                        {-20, 2, 4, "TRAINPOINTS_UPDATE -20"}, {3, 1, 3, "VOUCHERS_UPDATE 3"},
                        {-7, 1, 2, "COINS_UPDATE -7"},      {9, 1, 7, nullptr},
                        {10, 1, 11, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.amount << "/" << c.operation << "/" << c.currency);
    script().clearCalls();
    analytics()->logCurrencyUpdateEvent(c.amount, c.operation, c.currency, "TEST");
    nextFrames();
    if (!c.posted) {
      EXPECT_TRUE(posts().empty());
      // There is no request to answer in these rows, and answerLast would take the last element of
      // an empty list.
      continue;
    }
    EXPECT_EQ(postedAmounts(), std::vector<std::string>{c.posted});
    // The record must be answered before the next row, whose own record would otherwise wait
    // behind it in the queue.
    answerLast(true);
  }
}

TEST_F(CurrencyLog, NothingIsQueuedWithTheSwitchOff) {
  hooks().currencyAnalyticsEnabled = [] { return false; };
  analytics()->logCurrencyUpdateEvent(5, 1, 1, "TEST");
  // The usual delay is waited out, so an empty list means that nothing was queued and not that the
  // record is still on its way.
  nextFrames();
  EXPECT_TRUE(posts().empty());
}

TEST_F(CurrencyLog, RecordsArePostedOneAfterAnotherInOrder) {
  analytics()->logCurrencyUpdateEvent(5, 1, 1, "A");
  analytics()->logCurrencyUpdateEvent(50, 2, 2, "B");
  analytics()->logCurrencyUpdateEvent(2, 1, 3, "C");
  nextFrames();
  // All three records are in the queue after this one step, but only the first is posted. Each
  // answer then releases the next without another frame.
  EXPECT_EQ(postedAmounts(), std::vector<std::string>{"GEMS_UPDATE 5"}) << "one request in flight";
  answerLast(true);
  EXPECT_EQ(postedAmounts(), (std::vector<std::string>{"GEMS_UPDATE 5", "COINS_UPDATE -50"}));
  answerLast(true);
  answerLast(true);
  EXPECT_EQ(postedAmounts(), (std::vector<std::string>{"GEMS_UPDATE 5", "COINS_UPDATE -50", "VOUCHERS_UPDATE 2"}));
  EXPECT_EQ(analytics()->getCurrencyUpdateLogManager()->getQueue(), nullptr) << "the queue goes with its last record";

  analytics()->logCurrencyUpdateEvent(1, 1, 1, "D");
  nextFrames();
  // The calls were not cleared, so this is the fourth post of the test: three from the old queue
  // and one from the new.
  EXPECT_EQ(posts().size(), 4u) << "a new queue starts at once";
  answerLast(true);
}

TEST_F(CurrencyLog, AFailureIsResentOnceAndASecondDropsTheRecord) {
  analytics()->logCurrencyUpdateEvent(5, 1, 1, "A");
  analytics()->logCurrencyUpdateEvent(6, 1, 1, "B");
  analytics()->logCurrencyUpdateEvent(7, 1, 1, "C");
  nextFrames();
  // The first record fails once and is posted again at once, ahead of the two waiting behind it.
  failLast(500);
  EXPECT_EQ(postedAmounts(), (std::vector<std::string>{"GEMS_UPDATE 5", "GEMS_UPDATE 5"}));
  answerLast(true);  // the resend succeeds: the next record starts
  EXPECT_EQ(postedAmounts().back(), "GEMS_UPDATE 6");
  // The second record gets a resend of its own although the first has already used one, so the
  // limit is counted per record. A failed request and a failing envelope add up to its two
  // failures, and the third record follows.
  failLast(500);
  answerLast(false, 500);  // a failing envelope counts as a failure too
  EXPECT_EQ(postedAmounts(), (std::vector<std::string>{"GEMS_UPDATE 5", "GEMS_UPDATE 5", "GEMS_UPDATE 6",
                                                       "GEMS_UPDATE 6", "GEMS_UPDATE 7"}));
  answerLast(true);
}

TEST_F(CurrencyLog, Code1111DropsTheRecordWithoutAResend) {
  analytics()->logCurrencyUpdateEvent(5, 1, 1, "A");
  analytics()->logCurrencyUpdateEvent(6, 1, 1, "B");
  nextFrames();
  // With any code that allows a resend, a second "GEMS_UPDATE 5" would follow. After 1111 the next
  // record is posted instead.
  answerLast(false, 1111);
  EXPECT_EQ(postedAmounts(), (std::vector<std::string>{"GEMS_UPDATE 5", "GEMS_UPDATE 6"}));
  answerLast(false, 1111);
  EXPECT_EQ(posts().size(), 2u);
  // A dropped last record ends the queue just as a successful one does.
  EXPECT_EQ(analytics()->getCurrencyUpdateLogManager()->getQueue(), nullptr);
}

}  // namespace
}  // namespace analyticstest
