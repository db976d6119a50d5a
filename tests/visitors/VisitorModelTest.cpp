// The visitor model's server form: defaults for missing keys and the change map.
#include <gtest/gtest.h>

#include "Classes/Backend/Models/TKNpcVisitorModel.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"

namespace {

// Checks how a visitor model is filled from a server map and written back to one. This helper
// builds the smallest map, with ids and position only; tests add optional keys before handing it
// to populate(). Keys left out must give fixed defaults, and the map from getMapR() must fill a
// second model with the same offer.
KWRef<KWMap> savedVisitor() {
  KWRef<KWMap> map = KWMakeRef<KWMap>();
  map->setKeyValue("cid", KWMakeRef<KWString>("3").get());
  map->setKeyValue("meta_id", KWMakeRef<KWString>("2_8_2").get());
  map->setKeyValue("pos_x", KWMakeRef<KWInt>(20).get());
  map->setKeyValue("pos_y", KWMakeRef<KWInt>(21).get());
  return map;
}

// populate() succeeds without the offer keys. Unset numbers read -1, which keeps them apart from a
// real 0.
TEST(VisitorModel, MissingOfferKeysReadTheirDefaults) {
  KWRef<TKNpcVisitorModel> model = KWMakeRef<TKNpcVisitorModel>();
  EXPECT_TRUE(model->populate(savedVisitor().get()));
  EXPECT_EQ(model->getClientId(), "3");
  EXPECT_EQ(model->getStoreKey(), "2_8_2");
  EXPECT_EQ(model->getItemId(), "");
  EXPECT_EQ(model->getcoinRewarded(), -1);
  EXPECT_EQ(model->getQuantity(), -1);
  EXPECT_EQ(model->getArrivalTime(), -1);
  EXPECT_EQ(model->getOrderStatus(), kNPCVisitorsOrderNone);
  EXPECT_EQ(model->getObjectType(), kObjectTypeNpc);
}

// Only 1 and 2 name an offer type here. Other numbers, such as 7, become none and are not carried
// into the enumeration as they are.
TEST(VisitorModel, StatusOutsideTheOrderTypesReadsNone) {
  const struct {
    int status;
    tk_kNPCVisitorsOrderType expected;
  } cases[] = {{-1, kNPCVisitorsOrderNone}, {0, kNPCVisitorsOrderNone}, {1, kNPCVisitorsOrderSuccess},
               {2, kNPCVisitorsOrderFailed}, {7, kNPCVisitorsOrderNone}};
  for (const auto& c : cases) {
    // A new map for each case, so that no status carries over.
    KWRef<KWMap> map = savedVisitor();
    map->setKeyValue("status", KWMakeRef<KWInt>(c.status).get());
    KWRef<TKNpcVisitorModel> model = KWMakeRef<TKNpcVisitorModel>();
    model->populate(map.get());
    EXPECT_EQ(model->getOrderStatus(), c.expected) << c.status;
  }
}

TEST(VisitorModel, ChangeMapCarriesTheOfferAndReadsBack) {
  KWRef<KWMap> map = savedVisitor();
  map->setKeyValue("item_meta_id", KWMakeRef<KWString>("1_1_1").get());
  map->setKeyValue("coins", KWMakeRef<KWInt>(37).get());
  map->setKeyValue("quantity", KWMakeRef<KWInt>(3).get());
  // The arrival is a 64-bit value object where the other numbers are KWInt, and populate() has to
  // read it all the same.
  map->setKeyValue("arrival_time", KWMakeRef<KWLongLong>(1700000000).get());
  map->setKeyValue("status", KWMakeRef<KWInt>(2).get());
  KWRef<TKNpcVisitorModel> model = KWMakeRef<TKNpcVisitorModel>();
  model->populate(map.get());
  // getMapR() hands its reference to the caller, and adopt takes it over without adding another.
  KWRef<KWMap> out = KWRef<KWMap>::adopt(model->getMapR());
  KWRef<TKNpcVisitorModel> again = KWMakeRef<TKNpcVisitorModel>();
  again->populate(out.get());
  EXPECT_EQ(again->getClientId(), "3");
  EXPECT_EQ(again->getItemId(), "1_1_1");
  EXPECT_EQ(again->getcoinRewarded(), 37);
  EXPECT_EQ(again->getQuantity(), 3);
  EXPECT_EQ(again->getArrivalTime(), 1700000000);
  EXPECT_EQ(again->getOrderStatus(), kNPCVisitorsOrderFailed);
  // The position is looked up in the map itself, since that is the form sent to the server.
  EXPECT_EQ(out->getIntValueForKey("pos_x", 0), 20);
}

}  // namespace
