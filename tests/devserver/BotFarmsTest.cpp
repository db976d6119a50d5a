// The bots' first storing when two visits reach it at once: the second visit's lookup of the
// bots may come before the first one's write commits, and both must still find the same farms.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DevServerFixture.h"
#include "devserver/BotFarms.h"
#include "devserver/JsonText.h"
#include "devserver/PlayerStore.h"
#include "devserver/SqlStatement.h"
#include "tests/support/TempFolder.h"

namespace devtest {
namespace {

using devserver::BotFarms;
using devserver::PlayerStore;
using devserver::Statement;

constexpr int64_t kNow = 1750000000;

class BotFarmsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(store_.open(folder_.path() + "store.sqlite", &error)) << error;
  }
  int64_t count(const char* query) {
    Statement select(store_.handle(), query);
    std::string error;
    return select.step(&error) == SQLITE_ROW ? select.integer(0) : -1;
  }

  testsupport::TempFolder folder_;
  PlayerStore store_;
};

// The late visit looks inside a read that began before the first visit stored the bots, as a
// lookup does that runs just before the other's commit; it then stores them itself.
TEST_F(BotFarmsTest, AVisitWhoseLookupMissedAnotherVisitsStoringStillFindsTheBots) {
  std::mutex mutex;
  std::condition_variable changed;
  int step = 0;
  auto waitFor = [&](int wanted) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return step >= wanted; });
  };
  auto advance = [&] {
    std::lock_guard<std::mutex> lock(mutex);
    ++step;
    changed.notify_all();
  };
  bool lateStored = false;
  std::string lateError;
  std::thread late([&] {
    sqlite3* db = store_.handle();
    std::string error;
    // The read's snapshot is taken here, before any bot is stored.
    EXPECT_EQ(sqlite3_exec(db, "BEGIN; SELECT COUNT(*) FROM players", nullptr, nullptr, nullptr), SQLITE_OK);
    advance();
    waitFor(2);
    lateStored = BotFarms::ensure(&store_, kNow, &lateError);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  });
  waitFor(1);
  std::string error;
  EXPECT_TRUE(BotFarms::ensure(&store_, kNow, &error)) << error;
  advance();
  late.join();
  EXPECT_TRUE(lateStored) << lateError;
  EXPECT_EQ(count("SELECT COUNT(*) FROM players WHERE user_key IN ('50', '55', '60', '65')"), 4);
  EXPECT_EQ(count("SELECT COUNT(*) FROM players"), 4);
  EXPECT_EQ(count("SELECT COUNT(*) FROM sections WHERE user_key = '55' AND name = 'user'"), 1);
}

// Two players visit the same bot at once on a database without bots, round after round: both get
// the farm, the same one.
class FirstBotVisitsTest : public DevServerTest {
 protected:
  void SetUp() override {
    DevServerTest::SetUp();
    connect(kSecondUserKey);
    connect(kThirdUserKey);
  }
};

TEST_F(FirstBotVisitsTest, TwoFirstVisitsAtOnceBothGetTheSameFarm) {
  constexpr int kRounds = 12;
  const std::vector<std::string> seekers = {kSecondUserKey, kThirdUserKey};
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const char* bots = "('50', '55', '60', '65')";
    ASSERT_TRUE(sql(std::string("DELETE FROM records WHERE user_key IN ") + bots + "; DELETE FROM sections WHERE"
                    " user_key IN " + bots + "; DELETE FROM players WHERE user_key IN " + bots));
    std::vector<std::string> farms(seekers.size());
    std::vector<int> codes(seekers.size(), -1);
    std::mutex mutex;
    std::condition_variable go;
    bool started = false;
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seekers.size(); ++i) {
      Signing signing;
      signing.userKey = seekers[i];
      signing.timestamp = kServerNow + round;
      const httplib::Headers headers = gameHeaders("", signing);
      threads.emplace_back([&, i, headers] {
        httplib::Client client("127.0.0.1", server().port());
        setPatientTimeouts(&client);
        {
          std::unique_lock<std::mutex> lock(mutex);
          go.wait(lock, [&] { return started; });
        }
        auto result = client.Get(("/user/55/gamestate?seeker_id=" + seekers[i]).c_str(), headers);
        if (!result) return;
        rapidjson::Document reply;
        reply.Parse(result->body.c_str());
        if (!reply.IsObject() || !reply.HasMember("Required")) return;
        codes[i] = reply["Required"]["status"].GetBool() ? 0 : reply["Required"]["statusCode"].GetInt();
        if (codes[i] == 0) farms[i] = devserver::JsonText::write(reply["Response"]["data"]["grid_objs"]);
      });
    }
    {
      std::lock_guard<std::mutex> lock(mutex);
      started = true;
    }
    go.notify_all();
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(codes, std::vector<int>(seekers.size(), 0));
    EXPECT_FALSE(farms[0].empty());
    EXPECT_EQ(farms[0], farms[1]);
    EXPECT_EQ(count(std::string("SELECT COUNT(*) FROM players WHERE user_key IN ") + bots), 4);
  }
}

}  // namespace
}  // namespace devtest
