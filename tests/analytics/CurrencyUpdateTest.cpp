// Currency updates: each change moves the player's balance and becomes a currency record posted
// to the log server, with the game's own answers behind the analytics hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "tests/support/GameConfigFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Backend/Models/TKObject.h"
#include "Classes/Backend/Models/TKPllowPatch.h"
#include "Classes/Loader/TKLibraryHooks.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "platform/java/UtilHelper.h"

namespace analyticstest {
namespace {

// Runs the manager against the real game state: a change goes through the main controller to the
// user's balance, then through the analytics hooks into the currency log and out as a post.
class CurrencyUpdate : public AnalyticsFixture {
 protected:
  void SetUp() override {
    AnalyticsFixture::SetUp();
    TKLibraryHooks::install();  // the game's answers, not the stand-ins
    hooks().currencyAnalyticsEnabled = [] { return true; };
    script().useDesktop(javaside::kUtilHelper, "calculateSHA256");
    installSharedGameConfig(withKey(R"({"game_id": 7, "app_key": "ak", "game_code": "farm", "game_name": "Farm",
      "game_server_url": "https://game.test/", "social_server_url": "https://social.test/",
      "game_log_server_url": "https://log.test/", "in_app_log_server_url": "https://iap.test/"})",
                                    "request_salt", (std::string("\"") + kTestRequestSalt + "\"").c_str()));
    controller_ = TKMainController::sharedMainController();
    // The expected balances in the tests are worked out from these values: 100 coins, 20 gems and
    // 30 train points.
    user()->setCoins(100);
    user()->setBucks(20);
    stats()->setTrainPoints(30);
  }
  void TearDown() override {
    // The game state and the controller are taken down before the base class restores the saved
    // hooks and shuts the engine down.
    TKGameState::purgeSharedInstance();
    controller_->flushMainController();
    controller_->release();
    AnalyticsFixture::TearDown();
  }
  // Asks the shared game state on each call and keeps no pointer, as TearDown purges that state.
  static TKUser* user() { return TKGameState::sharedGameState()->getUser(); }
  static TKUserState* stats() { return TKGameState::sharedGameState()->getUserStats(); }

  // Each post's subject, "amount" and "action_performed".
  std::vector<std::string> posted() {
    // Gives entries such as "COINS_UPDATE -30 TRUCKORDER", one per fetch since the calls were last
    // cleared, in posting order.
    std::vector<std::string> out;
    for (const javaside::JavaCall& post : callsOf(javaside::kNetworkHelper, "fetch")) {
      KWRef<KWMap> record = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(post.args[1].asString()));
      KWMap* batch = static_cast<KWMap*>(record->getValueForKey("log_batch"));
      out.push_back(record->getStringValueForKey("subject", "") + " " +
                    std::to_string(batch->getIntValueForKey("amount", 0)) + " " +
                    batch->getStringValueForKey("action_performed", ""));
    }
    return out;
  }
  // Answers the newest post with success, which lets the queue post its next record before this
  // returns. There must be a post to answer, and the hash has to cover the salt followed by this
  // exact body.
  void answerLast() {
    std::vector<javaside::JavaCall> posts = callsOf(javaside::kNetworkHelper, "fetch");
    const std::string body = R"({"Required": {"status": true, "statusCode": 200}, "Response": {}})";
    script().answerFetch(posts.back().args[3].asInt(), body,
                         javaside::UtilHelper::sha256Hex(std::string(kTestRequestSalt) + body));
    drain();
  }

  TKMainController* controller_ = nullptr;
};

TEST_F(CurrencyUpdate, ChangesMoveTheBalancesAndArePostedInOrder) {
  controller_->updateAndLogCurrency(30, kGArithmaticOperationTypeSubtract, kGPremiumItemTypeCoins, "TRUCKORDER");
  controller_->updateAndLogCurrency(5, kGArithmaticOperationTypeAdd, kGPremiumItemTypeGems, "LEVELUPREWARDS");
  controller_->updateAndLogCurrency(2, kGArithmaticOperationTypeAdd, kGPremiumItemTypeVouchers, "DAILYLOGIN");
  // The balances move at the call itself, before any frame has run: 100 - 30 = 70 coins, 20 + 5 =
  // 25 gems and 2 vouchers. Only the records wait for the delay.
  EXPECT_EQ(user()->getCoins(), 70);
  EXPECT_EQ(user()->getBucks(), 25);
  EXPECT_EQ(user()->getVouchers(), 2);
  EXPECT_TRUE(user()->getIsUserChanged());

  stepMillis(150);
  // The step posts the coins record alone. The first answer releases the gems record and the
  // second the vouchers record, so all three are listed while the last is still open.
  answerLast();
  answerLast();
  EXPECT_EQ(posted(), (std::vector<std::string>{"COINS_UPDATE -30 TRUCKORDER", "GEMS_UPDATE 5 LEVELUPREWARDS",
                                                "VOUCHERS_UPDATE 2 DAILYLOGIN"}));
  answerLast();
}

TEST_F(CurrencyUpdate, RecordCarriesThePlayersFields) {
  controller_->updateAndLogCurrency(4, kGArithmaticOperationTypeAdd, kGPremiumItemTypeGems, "NGAGEREWARD");
  stepMillis(150);
  std::vector<javaside::JavaCall> posts = callsOf(javaside::kNetworkHelper, "fetch");
  ASSERT_EQ(posts.size(), 1u);
  KWRef<KWMap> record = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(posts[0].args[1].asString()));
  KWMap* batch = static_cast<KWMap*>(record->getValueForKey("log_batch"));
  // The record shows the balance after the change: 20 + 4 = 24 gems, with the coins still at 100.
  EXPECT_EQ(batch->getIntValueForKey("gems_balance", 0), 24);
  EXPECT_EQ(batch->getIntValueForKey("coins_balance", 0), 100);
  EXPECT_EQ(batch->getIntValueForKey("log_count", -1), user()->getLogCount());
  EXPECT_EQ(record->getStringValueForKey("game", ""), "Farm");
  answerLast();
}

TEST_F(CurrencyUpdate, TrainPointsAndOtherCurrencies) {
  // The currency is a plain number here so that a row can also use values such as 7, and it is
  // cast to the enum only at the call.
  struct Case {
    const char* name;
    int32_t amount;
    kGArithmaticOperationType operation;
    int32_t currency;
    int32_t points, gems, coins;
    const char* posted;  // null: no record
  };
  // Train points go from 30 to 25 in the first three rows: subtracting uses the magnitude, so 5
  // and -5 do the same, and adding -5 takes the sign as given. Currency 11 raises the gems from 20
  // to 30 but leaves no record, and 7 changes nothing.
  const Case cases[] = {
      {"subtract 5", 5, kGArithmaticOperationTypeSubtract, 4, 25, 20, 100, "TRAINPOINTS_UPDATE -5 R"},
      {"subtract -5", -5, kGArithmaticOperationTypeSubtract, 4, 25, 20, 100, "TRAINPOINTS_UPDATE -5 R"},
      {"add -5", -5, kGArithmaticOperationTypeAdd, 4, 25, 20, 100, "TRAINPOINTS_UPDATE -5 R"},
      {"gems as 11", 10, kGArithmaticOperationTypeAdd, 11, 30, 30, 100, nullptr},
      {"currency 7", 10, kGArithmaticOperationTypeAdd, 7, 30, 20, 100, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script().clearCalls();
    // The balances are reset for each row because the changes would otherwise add up from one row
    // to the next.
    stats()->setTrainPoints(30);
    user()->setBucks(20);
    user()->setCoins(100);
    controller_->updateAndLogCurrency(c.amount, c.operation, static_cast<kGPremiumItemType>(c.currency), "R");
    EXPECT_EQ(static_cast<int32_t>(stats()->getTrainPoints()), c.points);
    EXPECT_EQ(user()->getBucks(), c.gems);
    EXPECT_EQ(user()->getCoins(), c.coins);
    stepMillis(150);
    if (!c.posted) {
      EXPECT_TRUE(posted().empty());
      continue;
    }
    EXPECT_EQ(posted(), std::vector<std::string>{c.posted});
    // The answer empties the queue, so the next row's record is posted as soon as it is handed
    // over.
    answerLast();
  }
}

TEST_F(CurrencyUpdate, TheNGageRewardIsCreditedAsGems) {
  // The reward passes through both of the game's hooks, one on receipt and one when it is
  // collected. The balance of 20 + 6 = 26 and the single record show that it is credited only
  // once.
  analytics()->onReceivenGageReward(6);
  analytics()->onGetnGageReward();
  EXPECT_EQ(user()->getBucks(), 26);
  stepMillis(150);
  EXPECT_EQ(posted(), std::vector<std::string>{"GEMS_UPDATE 6 NGAGEREWARD"});
  answerLast();
}

TEST_F(CurrencyUpdate, SnapshotReadsTheCurrentFarm) {
  TKFarmManager* farms = TKGameState::sharedGameState()->getFarmManager();
  // The current farm is set before the objects are added, since the snapshot below is expected to
  // find them there.
  farms->setCurrentFarm();
  KWRef<TKObject> maker = KWMakeRef<TKObject>("m1", makeGridPoint(1, 1), "1_6_2", kObjectTypeMaker);
  KWRef<TKPllowPatch> patch = KWMakeRef<TKPllowPatch>("p1", makeGridPoint(2, 2), "1_3_1", kObjectTypeCrop);
  farms->addObject(maker.get(), kObjectTypeMaker);
  farms->addObject(patch.get(), kObjectTypeCrop);
  KWRef<KWMap> fields = KWMakeRef<KWMap>();
  analytics()->populateCommonLogInfo(fields.get());
  // The count map's key names come from the catalogue, which this test does not load.
  KWArray* makers = static_cast<KWArray*>(fields->getValueForKey("makers"));
  ASSERT_EQ(makers->count(), 1);
  // Only the quoted item id is looked for, so the check holds whatever name the count map gives
  // the field.
  EXPECT_NE(KWJsonUtil::getStringFromArray(makers).find(R"("1_6_2")"), std::string::npos);
  EXPECT_EQ(fields->getIntValueForKey("patches", -1), 1);
  // A farm without trees still gives the key, with an empty list as its value.
  EXPECT_EQ(KWJsonUtil::getStringFromArray(static_cast<KWArray*>(fields->getValueForKey("trees"))), "[]");
}

}  // namespace
}  // namespace analyticstest
