// The game's install of the hooks of the layers below it: every hook of every table is filled in,
// so no layer falls back to its neutral answer in the running game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWAppHooks.h"
#include "Classes/Loader/TKLibraryHooks.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "virtual_goods/loader/VGLoaderHooks.h"

namespace {

TEST(LibraryHooksTest, TheInstallFillsInEveryHookOfEveryTable) {
  const KWAppHooks app = KWAppHooks::shared();
  const VGLoaderHooks loader = VGLoaderHooks::shared();
  const TKAnalyticsHooks analytics = TKAnalyticsHooks::shared();
  KWAppHooks::shared() = KWAppHooks();
  VGLoaderHooks::shared() = VGLoaderHooks();
  TKAnalyticsHooks::shared() = TKAnalyticsHooks();

  TKLibraryHooks::install();
  std::vector<std::string> unset;
  for (const std::vector<std::string>& table :
       {KWAppHooks::shared().unsetHooks(), VGLoaderHooks::shared().unsetHooks(),
        TKAnalyticsHooks::shared().unsetHooks()}) {
    unset.insert(unset.end(), table.begin(), table.end());
  }
  KWAppHooks::shared() = app;
  VGLoaderHooks::shared() = loader;
  TKAnalyticsHooks::shared() = analytics;

  std::string names;
  for (const std::string& name : unset) names += " " + name;
  EXPECT_TRUE(unset.empty()) << "left empty:" << names;
}

TEST(LibraryHooksTest, AnEmptyTableNamesEachOfItsHooks) {
  const std::vector<std::string> unset = VGLoaderHooks().unsetHooks();
  ASSERT_EQ(unset.size(), 9u);
  EXPECT_EQ(unset.front(), "VGLoaderHooks::loadingProgress");
  EXPECT_EQ(unset.back(), "VGLoaderHooks::deleteLocalGameState");
}

}  // namespace
