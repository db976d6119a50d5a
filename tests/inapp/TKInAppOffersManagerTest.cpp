// In-app offers: the window [start, end) on the server clock, per-pack entries, sales that need
// a sale product, the time left, and configurations that change nothing.
#include <string>

#include "InAppFixture.h"
#include "Classes/InAppPurchase/TKInAppOfferModel.h"

namespace inapptests {
namespace {

// Compares the manager's answer for a pack, read back as a short string, with the offer configured
// for it. A test sets a configuration through the fixture, sets the server clock if the window
// matters, then asks for the offer and the time left.
class OffersTest : public InAppTest {
 protected:
  void SetUp() override {
    InAppTest::SetUp();
    // Only coins_100 lists sale rates, so a sale at 20 finds its product while a sale at 30 does
    // not. In the entry keys, 2_2_1 stands for coins_100 and 2_2_2 for coins_500.
    writeStore({{2, 1, "coins_100", 100, 1, "20,40"}, {2, 2, "coins_500", 500, 2}});
  }
  static TKInAppOffersManager* offers() { return TKInAppOffersManager::sharedInstance(); }
  // "rate/type" of the pack's offer now.
  static std::string offerOf(const char* bundle) {
    // The call hands over a reference; adopt takes it, so the model lives until the string is
    // built and is then released.
    KWRef<TKInAppOfferModel> model =
        KWRef<TKInAppOfferModel>::adopt(offers()->getOfferDataForInAppItemR(overlay()->getInAppItem(bundle)));
    return std::to_string(model->getOfferRate()) + "/" + std::to_string(model->getOfferType());
  }
};

TEST_F(OffersTest, OfferAppliesFromItsStartUntilJustBeforeItsEnd) {
  const int64_t start = kNow + 100, end = kNow + 200;
  offer(R"({"2_2_1": {"rate": 20, "offer_type": 2}})", start, end);
  struct Case {
    int64_t now;
    const char* offer;
    int remaining;
  } cases[] = {
      {start - 1, "0/0", 101},  // the time left already counts down to the end
      {start, "20/2", 100},
      {end - 1, "20/2", 1},
      {end, "0/0", 0},
      {end + 50, "0/0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now - start);
    // Both reads below depend on this clock. One second before the start the offer is still 0/0,
    // yet the time left is 200 - 99 = 101.
    testsupport::synchroniseServerClock(c.now);
    EXPECT_EQ(offerOf("coins_100"), c.offer);
    EXPECT_EQ(offers()->getInAppOffersRemainingTime(), c.remaining);
  }
}

TEST_F(OffersTest, EntriesGiveEachPackItsOwnOfferAndSalesNeedASaleProduct) {
  struct Case {
    const char* name;
    const char* data;
    const char* bundle;
    const char* offer;
  } cases[] = {
      {"sale with its sale product", R"({"2_2_1": {"rate": 20, "offer_type": 1}})", "coins_100", "20/1"},
      {"sale without a sale product", R"({"2_2_1": {"rate": 30, "offer_type": 1}})", "coins_100", "0/0"},
      {"bonus needs none", R"({"2_2_2": {"rate": 30, "offer_type": 2}})", "coins_500", "30/2"},
      {"pack without an entry", R"({"2_2_1": {"rate": 20, "offer_type": 2}})", "coins_500", "0/0"},
      {"entry without fields", R"({"2_2_1": {}})", "coins_100", "0/0"},
      {"entry that is no map", R"({"2_2_1": 5})", "coins_100", "0/0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new configuration replaces the entries of the one before: coins_500 had 30/2 in the third
    // case and has 0/0 in the fourth.
    offer(c.data);
    EXPECT_EQ(offerOf(c.bundle), c.offer);
  }
  // Even a null pack yields a model, of type none, so the result can be read without a null check.
  KWRef<TKInAppOfferModel> none = KWRef<TKInAppOfferModel>::adopt(offers()->getOfferDataForInAppItemR(nullptr));
  EXPECT_EQ(none->getOfferType(), kInAppOfferTypeNone);
}

TEST_F(OffersTest, MissingOrEmptyConfigurationKeepsTheCurrentOffer) {
  offer(R"({"2_2_1": {"rate": 20, "offer_type": 2}})");
  offers()->populate(nullptr);
  KWRef<KWMap> empty = KWRef<KWMap>::adopt(new KWMap());
  offers()->populate(empty.get());
  EXPECT_EQ(offerOf("coins_100"), "20/2");
  EXPECT_EQ(offers()->getInAppOffersRemainingTime(), 3600);

  // A configuration without offer data ends the per-pack offers.
  KWRef<KWMap> bare = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
      R"({"start_time": )" + std::to_string(kNow) + R"(, "end_time": )" + std::to_string(kNow + 60) + "}"));
  // The window is taken over although no pack has an entry: 60 seconds remain instead of 3600.
  offers()->populate(bare.get());
  EXPECT_EQ(offerOf("coins_100"), "0/0");
  EXPECT_EQ(offers()->getInAppOffersRemainingTime(), 60);
}

}  // namespace
}  // namespace inapptests
