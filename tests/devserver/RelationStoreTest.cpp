// Links between players in the one relations table, with the second and third player made
// through the real routes.
#include <gtest/gtest.h>

#include "DevServerFixture.h"

namespace devtest {
namespace {

using devserver::Relation;
using devserver::RelationQuery;

class RelationStoreTest : public DevServerTest {
 protected:
  void SetUp() override {
    DevServerTest::SetUp();
    // The store refuses links to players it does not know, so all three must exist before a test
    // saves a link between them.
    for (const char* key : {kUserKey, kSecondUserKey, kThirdUserKey}) ASSERT_FALSE(makePlayer(key).empty());
  }
  // Returns the id of the link's row, or 0 if nothing was stored. The 0 at the head of the
  // relation is its own id, which the store gives out. A failure is reported here and the test
  // goes on.
  int64_t save(const char* kind, const char* from, const char* to, const char* status, int64_t time) {
    int64_t id = 0;
    std::string error;
    EXPECT_TRUE(server().relations().save({0, kind, from, to, status, time}, &id, &error)) << error;
    return id;
  }
  std::vector<Relation> list(const RelationQuery& query) {
    std::vector<Relation> relations;
    std::string error;
    EXPECT_TRUE(server().relations().list(query, &relations, &error)) << error;
    return relations;
  }
};

TEST_F(RelationStoreTest, ThePlayersAreMadeThroughTheRoutesEachWithItsOwnFarm) {
  EXPECT_EQ(count("SELECT COUNT(*) FROM players"), 3);
  // Both players exist already, so makePlayer also has to answer for a known player, and with a
  // different farm for each.
  EXPECT_NE(makePlayer(kSecondUserKey), makePlayer(kThirdUserKey));
  EXPECT_TRUE(gameAs(kThirdUserKey, "GET", "/user/" + std::string(kThirdUserKey) + "/gamestate").status);
  EXPECT_FALSE(storedSection("user", kThirdUserKey).empty());
}

TEST_F(RelationStoreTest, ALinkOfOneKindAndPairIsOneRowWhoseStatusChanges) {
  const int64_t invited = save("invitation", kUserKey, kSecondUserKey, "pending", 100);
  // The same kind, sender and receiver lead to the same row: the id stays, while status and time
  // are replaced.
  EXPECT_EQ(save("invitation", kUserKey, kSecondUserKey, "accepted", 160), invited);
  // The other direction and another kind are links of their own.
  EXPECT_NE(save("invitation", kSecondUserKey, kUserKey, "pending", 170), invited);
  EXPECT_NE(save("friend", kUserKey, kSecondUserKey, "accepted", 170), invited);

  Relation found;
  bool present = false;
  std::string error;
  // The return value tells only whether the lookup worked; whether there is such a link is told by
  // the flag. After the removal below, the lookup still succeeds and the flag is false.
  ASSERT_TRUE(server().relations().find("invitation", kUserKey, kSecondUserKey, &found, &present, &error));
  ASSERT_TRUE(present);
  EXPECT_EQ(found.status, "accepted");
  EXPECT_EQ(found.time, 160);
  // Four saves leave three rows: the invitation, the one in the other direction and the friend
  // link. The acceptance only changed the first.
  EXPECT_EQ(count("SELECT COUNT(*) FROM relations"), 3);

  ASSERT_TRUE(server().relations().remove("invitation", kUserKey, kSecondUserKey, &error)) << error;
  ASSERT_TRUE(server().relations().find("invitation", kUserKey, kSecondUserKey, &found, &present, &error));
  EXPECT_FALSE(present);
}

TEST_F(RelationStoreTest, ListingsFilterByAnySideAndGoOnAfterTheirCursor) {
  save("like", kSecondUserKey, kUserKey, "given", 100);
  save("like", kThirdUserKey, kUserKey, "given", 200);
  save("like", kUserKey, kThirdUserKey, "given", 300);
  save("help", kThirdUserKey, kUserKey, "given", 400);

  // Of the four links only those saved at 100 and 200 match: the one at 300 goes the other way and
  // the one at 400 is of another kind. They come in the order they were saved.
  RelationQuery likesOfMine;
  likesOfMine.kind = "like";
  likesOfMine.to = kUserKey;
  std::vector<Relation> likes = list(likesOfMine);
  ASSERT_EQ(likes.size(), 2u);
  EXPECT_EQ(likes[0].from, kSecondUserKey);
  EXPECT_EQ(likes[1].from, kThirdUserKey);

  likesOfMine.limit = 1;
  std::vector<Relation> page = list(likesOfMine);
  ASSERT_EQ(page.size(), 1u);
  // The listing goes on after the last id of the page before, without that row itself, so the
  // second page starts with the like of the third player.
  likesOfMine.afterId = page[0].id;
  page = list(likesOfMine);
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0].from, kThirdUserKey);

  // Fields left unset do not filter, so this asks for links of every kind. The third player's like
  // at 200 is older than 250, and only the help at 400 remains.
  RelationQuery recent;
  recent.from = kThirdUserKey;
  recent.since = 250;
  std::vector<Relation> fromThird = list(recent);
  ASSERT_EQ(fromThird.size(), 1u);
  EXPECT_EQ(fromThird[0].kind, "help");
}

TEST_F(RelationStoreTest, ALinkNeedsTwoDifferentKnownPlayersAndAKind) {
  struct Case {
    const char* name;
    Relation relation;
  };
  // Each case breaks one rule alone, with everything else valid, so the refusal can only come from
  // that rule.
  const Case cases[] = {
      {"an unknown player", {0, "friend", kUserKey, "nobody", "pending", 1}},
      {"itself", {0, "friend", kUserKey, kUserKey, "pending", 1}},
      {"no kind", {0, "", kUserKey, kSecondUserKey, "pending", 1}},
      {"no player", {0, "friend", "", kSecondUserKey, "pending", 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int64_t id = 0;
    std::string error;
    EXPECT_FALSE(server().relations().save(c.relation, &id, &error));
    EXPECT_FALSE(error.empty());
  }
  // A refusal must also leave no row behind, which the return value alone would not show.
  EXPECT_EQ(count("SELECT COUNT(*) FROM relations"), 0);
}

}  // namespace
}  // namespace devtest
