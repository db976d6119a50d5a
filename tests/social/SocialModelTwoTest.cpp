// Linked users: the row reader over every relation code, its defaults, and the helpers-list form.
#include <gtest/gtest.h>

#include "Classes/Social/TKGameDBManager.h"
#include "Classes/Social/TKSocialModelTwo.h"
#include "GameDbFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

namespace {

// Runs against the game database that the base fixture sets up, so populateGameDB has to come
// after its SetUp. The first two tests insert raw SQL rows and read them back through readRow,
// which goes through the manager's templated fetch and so exercises the model's row reader. The
// last test skips the database and fills models from maps through populate.
class SocialModelTwoTest : public GameDbFixture {
 protected:
  void SetUp() override {
    GameDbFixture::SetUp();
    TKGameDBManager::sharedInstance()->populateGameDB();
  }
  // Returns an empty reference unless exactly one row has this social id, so callers assert on the
  // result before they use it. The model is retained on its own because the array that holds it is
  // let go on return.
  KWRef<TKSocialModelTwo> readRow(int64_t socialId) {
    KWRef<KWArray> rows = KWRef<KWArray>::adopt(TKGameDBManager::sharedInstance()->fetchAllDataInArrayR<TKSocialModelTwo>(
        "SELECT * FROM social_linked_users WHERE social_id = ?", {static_cast<long long>(socialId)}));
    if (!rows || rows->count() != 1) return {};
    return KWRef<TKSocialModelTwo>::retain(static_cast<TKSocialModelTwo*>(rows->getValueAtIndex(0)));
  }
};

TEST_F(SocialModelTwoTest, PredicatesFollowTheRelationCode) {
  struct Case {
    int relation;
    bool bot, fbIcon, fanPage, facebookFriend, gameFriend;
  };
  // Codes 3, 4 and 502 answer false to every predicate, and 7 and 8 are both game friends.
  const Case cases[] = {
      {-2, false, false, true, false, false}, {-1, false, true, false, false, false},
      {0, true, false, false, false, false},  {1, false, false, false, true, false},
      {3, false, false, false, false, false}, {4, false, false, false, false, false},
      {7, false, false, false, false, true},  {8, false, false, false, false, true},
      {502, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.relation);
    // Gives each case its own id, from 4998 for -2 up to 5502 for 502. The rows pile up in one
    // table, and readRow accepts only a single match.
    const int64_t socialId = 5000 + c.relation;
    exec("INSERT INTO social_linked_users VALUES ('u" + std::to_string(c.relation) + "','Name','fb',12," +
         std::to_string(c.relation) + "," + std::to_string(socialId) + ",1700000000123,1)");
    KWRef<TKSocialModelTwo> model = readRow(socialId);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->getRelationType(), c.relation);
    EXPECT_EQ(model->getIsBot(), c.bot);
    EXPECT_EQ(model->isFBIcon(), c.fbIcon);
    EXPECT_EQ(model->isFanPage(), c.fanPage);
    EXPECT_EQ(model->isFacebookFriend(), c.facebookFriend);
    EXPECT_EQ(model->isGameFriend(), c.gameFriend);
    EXPECT_FALSE(model->isDefaultFriend());
    EXPECT_EQ(model->getUserId(), "u" + std::to_string(c.relation));
    EXPECT_EQ(model->getUserLevel(), 12);
    EXPECT_EQ(model->getSocialId(), socialId);
    // Too large for 32 bits, so a reader that narrowed the time would fail here.
    EXPECT_EQ(model->getUpdatedTime(), 1700000000123);
    EXPECT_TRUE(model->getIsNeedy());
  }
}

TEST_F(SocialModelTwoTest, NullAndMistypedColumnsReadAsDefaults) {
  // The social id 9 is well formed because readRow has to find the row by it.
  exec("INSERT INTO social_linked_users VALUES ('u','Name',NULL,'high','friend',9,NULL,'no')");
  KWRef<TKSocialModelTwo> model = readRow(9);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->getFacebookId(), "");
  EXPECT_EQ(model->getUserLevel(), 0);
  // Zero is also the bot code in the table of the first test, so a relation of the wrong type
  // reads the same as a bot's.
  EXPECT_EQ(model->getRelationType(), 0);
  EXPECT_EQ(model->getUpdatedTime(), 0);
  EXPECT_FALSE(model->getIsNeedy());
}

TEST_F(SocialModelTwoTest, AHelpersListEntryIsANeedlessGameFriendWithoutLink) {
  // Relation 3 and social id 5 are there to be ignored: the model ends up with the invited-friend
  // relation and social id 0. Code 3 is no game friend in the first test, yet this model is one.
  KWRef<KWMap> entry = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
      R"({"cid": "u42", "user_name": "Ann", "level": 17, "facebook_id": "fb42", "relation": 3, "social_id": 5})"));
  ASSERT_TRUE(entry);
  KWRef<TKSocialModelTwo> model = KWMakeRef<TKSocialModelTwo>();
  model->populate(entry.get());
  EXPECT_EQ(model->getUserId(), "u42");
  EXPECT_EQ(model->getUserName(), "Ann");
  EXPECT_EQ(model->getUserLevel(), 17);
  EXPECT_EQ(model->getFacebookId(), "fb42");
  EXPECT_EQ(model->getRelationType(), kSocialRelationInvitedFriend);
  EXPECT_TRUE(model->isGameFriend());
  EXPECT_EQ(model->getSocialId(), 0);
  EXPECT_FALSE(model->getIsNeedy());

  // With no keys at all, the strings are empty and the level is 0, but the relation is still the
  // invited friend's, so it does not come from the map.
  KWRef<KWMap> empty = KWMakeRef<KWMap>();
  KWRef<TKSocialModelTwo> bare = KWMakeRef<TKSocialModelTwo>();
  bare->populate(empty.get());
  EXPECT_EQ(bare->getUserId(), "");
  EXPECT_EQ(bare->getUserLevel(), 0);
  EXPECT_EQ(bare->getRelationType(), kSocialRelationInvitedFriend);
}

}  // namespace
