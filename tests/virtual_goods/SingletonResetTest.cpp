// The ordered teardown of the shared instances in the middle of a start-up walk: nothing reaches
// a torn-down object, every instance comes back in its first-use state, and a new walk runs.
#include <gtest/gtest.h>

#include "tests/support/LoaderWalkFixture.h"
#include "services/social/SLCSocialWrapper.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Loader/TKSingletons.h"

using loadertest::LoaderWalkTest;
using Events = std::vector<std::string>;

TEST_F(LoaderWalkTest, TeardownMidWalkDropsLateRepliesAndAFreshWalkRuns) {
  configureAndStart();
  login();
  ASSERT_EQ(loader()->getLoaderState(), kVGGameLoaderState_GetConfig);
  ASSERT_NE(SLCSocialWrapper::sharedInstance()->getUser(), nullptr);
  TKGameState::sharedGameState()->stopPosting();
  const Events before = delegate_.events;

  TKSingletons::resetForTests();
  answerFetch("server/config", configReply({{1, 3}, {2, 4}, {3, 5}}));
  drain();

  EXPECT_EQ(delegate_.events, before);
  EXPECT_EQ(loader()->getLoaderState(), kVGGameLoaderState_None);
  EXPECT_FALSE(loader()->isServerTimeOffsetKnown());
  EXPECT_EQ(SLCSocialWrapper::sharedInstance()->getUser(), nullptr);
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());

  delegate_.events.clear();
  configureAndStart();
  login();
  answerFetch("server/config", configReply({{1, 3}, {2, 4}, {3, 5}}));
  EXPECT_EQ(loader()->getServerTime(), kServerTime);
  EXPECT_EQ(pendingDownloads().size(), 3u);
}
