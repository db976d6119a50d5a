// The memory of signed changes already taken lives in the database: a change replayed after the
// server restarts is answered as taken and not carried out again, and what is past the time
// stamp's window is forgotten.
#include <gtest/gtest.h>

#include <string>

#include "DevServerFixture.h"

namespace devtest {
namespace {

using ReplayAfterRestartTest = DevServerTest;

TEST_F(ReplayAfterRestartTest, AChangeReplayedAfterARestartIsNotStoredAgain) {
  connect();
  Signing once;
  once.timestamp = kServerNow + 7;
  // One change kept by its own write (the currency log), one with a game-state post's writes.
  const std::string currency = R"({"udid": "guest-7", "subject": "COINS_UPDATE", "amount": 5})";
  const std::string post = R"({"user_id":"guest-7","put_data":{"user":{"cid":"guest-7","coins":17}}})";
  const std::string path = "/user/guest-7/gamestate";
  ASSERT_TRUE(game("POST", "/log/logBatchJson", currency, once).status);
  ASSERT_TRUE(game("POST", path, post, once).status);
  restartServer();
  EXPECT_EQ(game("POST", "/log/logBatchJson", currency, once).code, devserver::DevServer::kReplayed);
  EXPECT_EQ(game("POST", path, post, once).code, devserver::DevServer::kReplayed);
  EXPECT_EQ(count("SELECT COUNT(*) FROM currency_log"), 1);
  // Past the window's reach the checksum is forgotten, and the table does not grow for ever.
  Signing later;
  later.timestamp = kServerNow + 3 * devserver::DevServer::kTimestampWindowSeconds;
  server().setClock([stamp = later.timestamp] { return stamp; });
  EXPECT_TRUE(game("POST", "/log/logBatchJson", R"({"udid": "guest-7", "subject": "COINS_UPDATE"})", later).status);
  EXPECT_EQ(count("SELECT COUNT(*) FROM replays"), 1);
}

}  // namespace
}  // namespace devtest
