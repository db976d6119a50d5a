// Every request under the player's own id puts that id into its path as one encoded segment.
#include "PostingFixture.h"
#include "Classes/Social/TKTreeRevivalHandler.h"
#include "Classes/UI/NewsPaper/TKMailBoxManager.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersHelpHandler.h"

namespace postingtests {
namespace {

class UserPathsTest : public PostingTest {};

TEST_F(UserPathsTest, AnIdWithPathCharactersStaysOneSegment) {
  KWRef<KWMap> user = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
      R"({"cid": "a/../b?c#", "coins": 10, "bucks": 2, "xp": 1, "level": 1, "language": "en"})"));
  state()->getUser()->loadFromServerMap(user.get());
  ASSERT_EQ(state()->getUser()->getUserId(), "a/../b?c#");
  const std::string own = "user/a%2F..%2Fb%3Fc%23";

  KWRef<TKTreeRevivalHandler> trees = KWMakeRef<TKTreeRevivalHandler>();
  KWRef<TKTrainOrdersHelpHandler> train = KWMakeRef<TKTrainOrdersHelpHandler>();
  EXPECT_EQ(trees->getAskForHelpFunction(), own + "/revive/request");
  EXPECT_EQ(trees->getSendGiftRequestFunction(), own + "/voucher/send");
  EXPECT_EQ(train->getAskForHelpFunction(), own + "/train/request");
  EXPECT_EQ(train->getCancelAllRequestFunction(), own + "/train/cancel");

  state()->getNewsPaperManager()->getNewsPaperFromServer();
  EXPECT_EQ(lastUrl(), std::string(kGameServer) + own + "/news");
}

}  // namespace
}  // namespace postingtests
