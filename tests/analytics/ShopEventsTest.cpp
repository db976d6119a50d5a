// The build shop's purchase events and the charity purchases of the second analytics object.
#include <gtest/gtest.h>

#include <string>

#include "AnalyticsFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "Classes/Analytics/TKAnalyticsShopManager.h"
#include "Classes/Farm/TKUIObject.h"
#include "platform/engine/Ref.h"

namespace analyticstest {
namespace {

// A bought tree as its class would report it.
class BoughtTree : public TKUIObject {
 public:
  BoughtTree() : TKUIObject(nullptr, engine::Point(0, 0), 0) {}
  // Does two jobs in one call: it fills the caller's map and returns the event name, which the
  // test below finds as the first argument of the partner event.
  std::string populateLogInfoAngReturnBuyingEventKey(KWMap* fields) override {
    fields->setKeyValue("coins_paid", KWMakeRef<KWInt>(250).get());
    fields->setKeyValue("tree_id", KWMakeRef<KWString>("8_2_1").get());
    return "SHOPTREE";
  }
};

class ShopEvents : public AnalyticsFixture {
 protected:
  void TearDown() override {
    // The shop object is shared, so it is purged after each test, ahead of the base fixture's own
    // clean-up.
    TKAnalyticsShopManager::purgeSharedInstance();
    AnalyticsFixture::TearDown();
  }
  static TKAnalyticsShopManager* shop() { return TKAnalyticsShopManager::sharedTKAnalyticsShopManager(); }
};

TEST_F(ShopEvents, ABoughtObjectNamesItsEventAndAddsItsFields) {
  engine::RefPtr<BoughtTree> tree = engine::RefPtr<BoughtTree>::adopt(new BoughtTree());
  shop()->logBuyFromStoreEvent(tree.get());
  ASSERT_EQ(partnerEvents().size(), 1u);
  EXPECT_EQ(partnerEvents()[0].args[0].asString(), "SHOPTREE");
  KWRef<KWMap> fields = lastPartnerFields();
  EXPECT_EQ(fields->getIntValueForKey("coins_paid", 0), 250);
  EXPECT_EQ(fields->getStringValueForKey("tree_id", ""), "8_2_1");
  // The tree never sets a level; this field has to be added to the tree's own on the way out.
  EXPECT_EQ(fields->getIntValueForKey("level", 0), 7);
  // The partner event is there at once, while the Apsalar one is checked only after 150 ms have
  // been stepped.
  stepMillis(150);
  EXPECT_EQ(apsalarEvents().size(), 1u);
}

TEST_F(ShopEvents, APlainObjectSendsNothing) {
  // The base class is used without an override, so it names no event; a null object must be just
  // as silent.
  engine::RefPtr<TKUIObject> plain = engine::RefPtr<TKUIObject>::adopt(new TKUIObject(nullptr, engine::Point(0, 0), 0));
  shop()->logBuyFromStoreEvent(plain.get());
  shop()->logBuyFromStoreEvent(nullptr);
  EXPECT_TRUE(partnerEvents().empty());
}

TEST_F(ShopEvents, CharityPurchaseCarriesItsBundleAndPrice) {
  // The bundle and price travel as event fields, under a fixed event name rather than one supplied
  // by an object.
  shop()->logCharityStoreEvent("charity.pack", 1.99f);
  ASSERT_EQ(partnerEvents().size(), 1u);
  EXPECT_EQ(partnerEvents()[0].args[0].asString(), "CHARITYITEM");
  KWRef<KWMap> fields = lastPartnerFields();
  EXPECT_EQ(fields->getStringValueForKey("CHARITY_ITEM_NAME", ""), "charity.pack");
  EXPECT_FLOAT_EQ(fields->getFloatValueForKey("CHARITY_ITEM_PRICE", 0), 1.99f);
  EXPECT_NE(shop(), static_cast<TKAnalyticsManager*>(analytics())) << "a separate object";
}

}  // namespace
}  // namespace analyticstest
