// The fields a bought farm object gives its shop event: the price in its buy currency and its item.
#include "FarmObjectsFixture.h"
#include "Classes/Backend/Models/TKDecoration.h"
#include "Classes/Backend/Models/TKFeaturedItem.h"
#include "Classes/Backend/Models/TKHabitant.h"
#include "Classes/Backend/Models/TKMaker.h"
#include "Classes/Backend/Models/TKTrees.h"
#include "Classes/Farm/TKUIObjectFactory.h"

namespace farmobjects {
namespace {

template <typename Model>
KWRef<TKObject> model(const char* key, tk_kObjectType type) {
  return KWRef<TKObject>::adopt(new Model("b", makeGridPoint(20, 20), key, type));
}

TEST_F(FarmObjectsTest, ABoughtObjectLogsItsPriceInItsBuyCurrencyAndItsItem) {
  struct Case {
    KWRef<TKObject> model;
    const char* event;
    const char* paidField;
    const char* otherPaidField;
    int price;
    const char* idField;
  };
  const Case cases[] = {
      {model<TKDecoration>(kDecoration2x2, kObjectTypeDecoration), "SHOPDECO", "gems_paid", "coins_paid", 3,
       "decoration_id"},
      // No buy price: nothing paid, counted as coins.
      {model<TKDecoration>(kDecoration3x3, kObjectTypeDecoration), "SHOPDECO", "coins_paid", "gems_paid", 0,
       "decoration_id"},
      {model<TKFeaturedItem>(kMailbox, kObjectTypeFeaturedItem), "SHOPDECO", "coins_paid", "gems_paid", 15,
       "decoration_id"},
      {model<TKTrees>(kTree, kObjectTypeTree), "SHOPTREE", "coins_paid", "gems_paid", 40, "tree_id"},
      {model<TKMaker>(kMaker, kObjectTypeMaker), "SHOPMAKER", "gems_paid", "coins_paid", 9, "maker_id"},
      {model<TKHabitant>(kPen, kObjectTypeHabitat), "SHOPPEN", "coins_paid", "gems_paid", 25, "pen_id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model->getStoreKey());
    auto sprite = engine::RefPtr<TKUIObject>::adopt(TKUIObjectFactory::createUIObjectFromModelR(c.model.get(), layer));
    ASSERT_TRUE(sprite);
    KWRef<KWMap> fields = KWMakeRef<KWMap>();
    EXPECT_EQ(sprite->populateLogInfoAngReturnBuyingEventKey(fields.get()), c.event);
    EXPECT_EQ(fields->getIntValueForKey(c.paidField, -1), c.price);
    EXPECT_EQ(fields->getValueForKey(c.otherPaidField), nullptr);
    EXPECT_EQ(fields->getStringValueForKey(c.idField, ""), c.model->getStoreKey());
    EXPECT_EQ(sprite->populateLogInfoAngReturnBuyingEventKey(nullptr), c.event);
  }
}

}  // namespace
}  // namespace farmobjects
