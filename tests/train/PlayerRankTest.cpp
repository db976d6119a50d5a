// The player rank manager: the two board requests and their refresh gate, taking in "me" and
// "ranks", the own row on each board, the exchange sort, the repost of differing points and the
// fetch a tab switch cancels.
#include <gtest/gtest.h>

#include <string>

#include "Classes/GameState/TKUserState.h"
#include "Classes/UI/TrainOrders/TKPlayerRankManager.h"
#include "Classes/UI/TrainOrders/TKPlayerRankModel.h"
#include "TrainFixture.h"
#include "platform/engine/Array.h"
#include "virtual_goods/network/VGRequestHandler.h"

namespace traintest {
namespace {

class PlayerRankTest : public TrainTest {
 protected:
  static TKPlayerRankManager* ranks() { return state()->getPlayerRankManager(); }
  static void ownPoints(uint32_t points) { state()->getUserStats()->setTrainPoints(points); }
  void ask(kGLeaderBoardTabType tab) { ranks()->handleRankingRequest(nullptr, tab); }
  // Counts the fetches of one board since the test began, so the expected numbers grow from step
  // to step.
  size_t boardFetches(kGLeaderBoardTabType tab) {
    return fetchesTo(tab == kGLeaderBoardTabFriends ? "/u77/rank/friends/1" : "/u77/rank/global/1").size();
  }
  // The rows as "id:points" in order.
  static std::string rows(engine::Array* list) {
    if (!list) return "none";
    std::string text;
    for (unsigned i = 0; i < list->count(); ++i) {
      auto* row = static_cast<TKPlayerRankModel*>(list->objectAtIndex(i));
      text += (i ? " " : "") + row->getPlayerId() + ":" + std::to_string(row->getPlayerTrainPoints());
    }
    return text;
  }
  static std::string friendsRows() { return rows(ranks()->getFriendsRankArray()); }
  static std::string worldRows() { return rows(ranks()->getWorldRankArray()); }
  // Builds one entry of "ranks" as JSON: row("a", 1, 10) has the cid a, the rank 1, the points 10
  // and the level 3. The id goes in unescaped, so keep it to plain characters.
  static std::string row(const char* id, int rank, int points, int level = 3) {
    return std::string(R"({"cid": ")") + id + R"(", "user_name": "farm )" + id + R"(", "rank": )" +
           std::to_string(rank) + R"(, "points": )" + std::to_string(points) + R"(, "level": )" +
           std::to_string(level) + "}";
  }
};

TEST_F(PlayerRankTest, EachBoardIsFetchedOnceInTheRefreshTimeFromItsOwnPath) {
  // The world board is fetched although the friends board was asked moments before, which shows
  // that each board keeps its own refresh time.
  for (kGLeaderBoardTabType tab : {kGLeaderBoardTabFriends, kGLeaderBoardTabWorld}) {
    SCOPED_TRACE(tab);
    ask(tab);
    ASSERT_EQ(boardFetches(tab), 1u);
    EXPECT_EQ(lastUrl(), std::string(postingtests::kGameServer) + (tab == kGLeaderBoardTabFriends ? "u77/rank/friends/1"
                                                                                      : "u77/rank/global/1"));
    EXPECT_EQ(ranks()->getRequest()->getTag(), tab == kGLeaderBoardTabFriends ? 1 : 2);
    // The two point values in "me" agree, so this reply sets off no post of the own points.
    answer(R"({"me": {"rank": 1, "points": 0, "actual_points": 0}, "ranks": [)" + row("f1", 1, 40) + "]}");
    EXPECT_EQ(rows(tab == kGLeaderBoardTabFriends ? ranks()->getFriendsRankArray() : ranks()->getWorldRankArray()),
              "f1:40");
    // The refresh time is 600 s: at 599 s the rows in hand are used, and one second later the
    // board is fetched again.
    app.advanceSeconds(599, 1000);
    ask(tab);
    EXPECT_EQ(boardFetches(tab), 1u) << "the rows in hand within the refresh time";
    app.advanceSeconds(1, 1000);
    ask(tab);
    EXPECT_EQ(boardFetches(tab), 2u);
    // Finishes the second fetch before the loop moves to the other tab; a fetch still in flight
    // would be cancelled by the switch.
    answer(R"({"ranks": []})");
  }
}

TEST_F(PlayerRankTest, ABoardTakesRowsWithAPositiveRankAndTheOwnStandingRaisedToZero) {
  // The own row joins the friends board only with a "me" map and own points above 0: 25 points
  // place u77 between 40 and 10, while 0 points, or 8 points with a "me" that is a list, add
  // nothing. A negative rank or negative points in the reply read as 0.
  const struct {
    const char* name;
    bool friends;
    uint32_t ownPoints;
    std::string reply;
    const char* rows;
    int ownRank;  // -1: no "me", the own row keeps its rank
    uint32_t ownRowPoints;  // after the own row takes the player's own points
  } cases[] = {
      {"negative rank", false, 0, R"({"me": {"rank": -5, "points": -3, "actual_points": 0}, "ranks": [)" +
                                      row("a", 1, 10) + "]}", "a:10", 0, 0},
      {"rank 0 dropped", false, 0, R"({"me": {"rank": 2}, "ranks": [)" + row("a", 0, 50) + ", " + row("b", 2, 9) +
                                       ", " + row("c", -1, 70) + "]}", "b:9", 2, 0},
      {"negative points read 0", false, 0, R"({"ranks": [)" + row("a", 1, -4) + "]}", "a:0", -1, 0},
      {"rows that are no maps", false, 0, R"({"ranks": [3, "b", null, )" + row("a", 1, 4) + "]}", "a:4", -1, 0},
      {"own row first on friends", true, 25, R"({"me": {"rank": 3, "points": 25, "actual_points": 25}, "ranks": [)" +
                                                 row("a", 1, 40) + ", " + row("b", 2, 10) + "]}",
       "a:40 u77:25 b:10", 3, 25},
      {"no own row on friends at 0 points", true, 0, R"({"me": {"rank": 3}, "ranks": [)" + row("a", 1, 40) + "]}",
       "a:40", 3, 0},
      {"ranks of the wrong kind", true, 0, R"({"me": {"rank": 1}, "ranks": {"a": 1}})", "", 1, 0},
      {"me of the wrong kind", true, 8, R"({"me": [1], "ranks": [)" + row("a", 1, 4) + "]}", "a:4", -1, 8},
      {"no response map", true, 0, "[1, 2]", "", -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is emptied for each row, so the check for a skipped entry cannot pass on a line from
    // an earlier one.
    os::testing::clearLog();
    ownPoints(c.ownPoints);
    // Lets the refresh time run out. Without it a second row on the same board would send no
    // request, and its reply would have nothing to answer.
    app.advanceSeconds(600, 1000);
    ask(c.friends ? kGLeaderBoardTabFriends : kGLeaderBoardTabWorld);
    answer(c.reply);
    EXPECT_EQ(c.friends ? friendsRows() : worldRows(), c.rows);
    ASSERT_NE(ranks()->getOwnRankMode(), nullptr);
    if (c.ownRank >= 0) {
      EXPECT_EQ(ranks()->getOwnRankMode()->getPlayerRank(), c.ownRank);
    }
    EXPECT_EQ(ranks()->getOwnRankMode()->getPlayerTrainPoints(), c.ownRowPoints);
    EXPECT_EQ(ranks()->getOwnRankMode()->getPlayerId(), "u77");
    // Picks out the one row whose "ranks" start with a number, in place of another column in the
    // table.
    if (c.reply.find("[3, ") != std::string::npos) {
      EXPECT_TRUE(os::testing::logContains("rank 1 is no map; skipped"));
    }
  }
}

TEST_F(PlayerRankTest, RowsGoByPointsThenLevelAndTheLowestMovedPointsAreKept) {
  ask(kGLeaderBoardTabFriends);
  // Equal points: the higher level first; b and c, equal in both, end in the exchanges' order.
  answer(R"({"ranks": [)" + row("low", 1, 5, 2) + ", " + row("a", 2, 20, 3) + ", " + row("b", 3, 20, 7) + ", " +
         row("c", 4, 20, 7) + ", " + row("top", 5, 90, 1) + "]}");
  // b stands before c in the reply but after it here: the sort does not keep the order of equal
  // rows. A stable sort would be just as ordered and would still fail this line.
  EXPECT_EQ(friendsRows(), "top:90 c:20 b:20 a:20 low:5");
  EXPECT_EQ(ranks()->getLowestFriendsPoints(), 5u);
  EXPECT_EQ(ranks()->getLowestWorldPoints(), 0u) << "each board its own";

  // An ordered board swaps nothing; the lowest value carries over.
  app.advanceSeconds(600, 1000);
  ask(kGLeaderBoardTabFriends);
  // A single row needs no exchange, so the lowest value stays at 5 from the reply before and does
  // not become 30.
  answer(R"({"ranks": [)" + row("x", 1, 30) + "]}");
  EXPECT_EQ(ranks()->getLowestFriendsPoints(), 5u);
}

TEST_F(PlayerRankTest, TheWorldBoardTakesTheOwnRowOnceASortRecordedFewerPointsThanTheOwn) {
  ownPoints(20);
  ask(kGLeaderBoardTabWorld);
  // The own row is weighed against the lowest points recorded before this reply is sorted, and
  // none are recorded yet. Sorting then moves a, which leaves 10 as the lowest for the next
  // request.
  answer(R"({"me": {"rank": 0, "points": 20, "actual_points": 20}, "ranks": [)" + row("a", 2, 10) + ", " +
         row("b", 1, 30) + "]}");
  EXPECT_EQ(worldRows(), "b:30 a:10") << "no lowest points before this sort";
  EXPECT_FALSE(ranks()->isOwnRankInWorld());
  EXPECT_EQ(ranks()->getLowestWorldPoints(), 10u);

  // No fetch goes out, but the rows in hand are worked through again. The lowest value is now 10,
  // below the own 20, so the own row is added and sorted in between 30 and 10.
  ask(kGLeaderBoardTabWorld);  // the rows in hand
  EXPECT_EQ(boardFetches(kGLeaderBoardTabWorld), 1u);
  EXPECT_EQ(worldRows(), "b:30 u77:20 a:10");
  EXPECT_TRUE(ranks()->isOwnRankInWorld());
  ask(kGLeaderBoardTabWorld);
  EXPECT_EQ(worldRows(), "b:30 u77:20 a:10") << "added once";

  // Above the own points the lowest value keeps the own row out; a listed own row takes the
  // player's own points.
  app.advanceSeconds(600, 1000);
  // The 8 own points are below the lowest value of 10, which is still there from the first sort
  // because a reply with one row exchanges nothing.
  ownPoints(8);
  ask(kGLeaderBoardTabWorld);
  answer(R"({"me": {"rank": 0, "points": 8, "actual_points": 8}, "ranks": [)" + row("b", 1, 30) + "]}");
  EXPECT_EQ(worldRows(), "b:30");
  app.advanceSeconds(600, 1000);
  ask(kGLeaderBoardTabWorld);
  // The reply lists u77 with 3 points; the row ends with the 8 the player has here, and the own
  // row counts as present on the board.
  answer(R"({"me": {"rank": 2, "points": 3, "actual_points": 8}, "ranks": [)" + row("b", 1, 30) + ", " +
         row("u77", 2, 3) + "]}");
  EXPECT_EQ(worldRows(), "b:30 u77:8");
  EXPECT_TRUE(ranks()->isOwnRankInWorld());
}

TEST_F(PlayerRankTest, DifferingActualPointsPostTheOwnPointsOnce) {
  // A missing "actual_points" counts as different, so the third reply leads to a post just as the
  // second does.
  const struct {
    const char* me;
    size_t posts;
  } cases[] = {
      {R"({"rank": 1, "points": 12, "actual_points": 12})", 0},
      {R"({"rank": 1, "points": 12, "actual_points": 9})", 1},
      {R"({"rank": 1, "points": 12})", 1},
  };
  ownPoints(12);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.me);
    // The recorded calls pile up over the rows, so each row counts only what it has added.
    const size_t before = fetchesTo("u77/rank/post_points").size();
    app.advanceSeconds(600, 1000);
    ask(kGLeaderBoardTabFriends);
    answer(std::string(R"({"me": )") + c.me + R"(, "ranks": []})");
    const std::vector<javaside::JavaCall> posts = fetchesTo("u77/rank/post_points");
    // This must stop the test on a mismatch, since posts.back() below needs at least one call.
    ASSERT_EQ(posts.size() - before, c.posts);
    if (c.posts) {
      EXPECT_EQ(lastBodyText(), R"({"points":12})");
      answerCall(posts.back(), "{}");
    }
  }
}

TEST_F(PlayerRankTest, AFailedFetchEmptiesItsBoardAndKeepsItsFetchTime) {
  ask(kGLeaderBoardTabWorld);
  answer(R"({"ranks": [)" + row("a", 1, 10) + "]}");
  app.advanceSeconds(600, 1000);
  ask(kGLeaderBoardTabWorld);
  // The failure leaves an empty list, not a missing one, and clears the request. The time of the
  // failed fetch still counts, so the next attempt waits the full 600 s: fetches go out at 0, 600
  // and 1200 s.
  failNetwork();
  EXPECT_EQ(worldRows(), "");
  EXPECT_EQ(ranks()->getRequest(), nullptr);
  app.advanceSeconds(599, 1000);
  ask(kGLeaderBoardTabWorld);
  EXPECT_EQ(boardFetches(kGLeaderBoardTabWorld), 2u) << "not again within the refresh time";
  EXPECT_EQ(worldRows(), "");
  app.advanceSeconds(1, 1000);
  ask(kGLeaderBoardTabWorld);
  EXPECT_EQ(boardFetches(kGLeaderBoardTabWorld), 3u);
}

TEST_F(PlayerRankTest, ATabSwitchCancelsTheFetchInFlightAndItsBoardIsAskedAgain) {
  ask(kGLeaderBoardTabFriends);
  // Kept so that the cancelled fetch can still be answered later, after the world board has its
  // rows.
  const javaside::JavaCall cancelled = lastFetch();
  ask(kGLeaderBoardTabWorld);
  // The switch sets the friends board's fetch time back to 0, so its unanswered request does not
  // hold up the next one.
  EXPECT_EQ(ranks()->getFriendsFetchTime(), 0);
  EXPECT_EQ(ranks()->getRequest()->getTag(), 2);
  answer(R"({"ranks": [)" + row("w", 1, 10) + "]}");
  answerCall(cancelled, R"({"ranks": [)" + row("f", 1, 10) + "]}");
  EXPECT_EQ(friendsRows(), "none") << "the cancelled reply is not heard";
  EXPECT_EQ(worldRows(), "w:10");

  // The clock has not moved since the first request; this second fetch goes out only because the
  // cancelled one gave up its fetch time.
  ask(kGLeaderBoardTabFriends);
  EXPECT_EQ(boardFetches(kGLeaderBoardTabFriends), 2u);
  answer(R"({"ranks": [)" + row("f", 1, 10) + "]}");
  EXPECT_EQ(friendsRows(), "f:10");
  ask(kGLeaderBoardTabWorld);
  EXPECT_EQ(boardFetches(kGLeaderBoardTabWorld), 1u) << "the answered board keeps its time";
}

}  // namespace
}  // namespace traintest
