// The models' change-map writer: each value boxed in the kind its readers look for, a base
// model's map carried on, a null object left out, and the map handed over with one reference.
#include <gtest/gtest.h>

#include "Classes/Backend/Models/TKModelMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"

namespace {

// Checks TKModelMap, whose chained calls add values to a KWMap and whose release() hands that map
// to the caller. The tests adopt the released pointer into a KWRef, so a retain count of 1 shows
// that the writer kept nothing back. A writer can also start from a map it is given, and gives up
// its reference when it is destroyed without a release.
TEST(TKModelMap, BoxesEachValueInItsKind) {
  KWRef<KWArray> list = KWMakeRef<KWArray>();
  KWRef<KWMap> map = KWRef<KWMap>::adopt(TKModelMap()
                                             .integer("count", 3)
                                             .longInteger("started_at", 1700000000)
                                             .longLong("arrival_time", 4102444800LL)
                                             .text("cid", "7")
                                             .object("items", list.get())
                                             .release());
  ASSERT_NE(map.get(), nullptr);
  EXPECT_EQ(map->getRetainCount(), 1);
  const struct {
    const char* key;
    int classId;
  } kinds[] = {{"count", kKWClassIdInt},
               {"started_at", kKWClassIdLong},
               {"arrival_time", kKWClassIdLongLong},
               {"cid", kKWClassIdString},
               {"items", kKWClassIdArray}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.key);
    KWObject* value = map->getValueForKey(kind.key);
    ASSERT_NE(value, nullptr);
    // The kind is checked apart from the JSON below, where an int and a long are both written as
    // plain digits.
    EXPECT_EQ(value->getCID(), kind.classId);
  }
  // The list itself is stored, not a copy of it.
  EXPECT_EQ(map->getValueForKey("items"), list.get());
  // The keys come out sorted by name, not in the order of the calls.
  EXPECT_EQ(KWJsonUtil::getStringFromMap(map.get()), R"({"arrival_time":4102444800,"cid":"7","count":3,"items":[],"started_at":1700000000})");
}

TEST(TKModelMap, GoesOnWithABaseMapAndLeavesOutANullObject) {
  // A plain pointer, because the writer takes over the reference that new gives and release()
  // passes it on to adopt.
  KWMap* base = new KWMap();
  base->setKeyValue("cid", KWMakeRef<KWInt>(1).get());
  KWRef<KWMap> map = KWRef<KWMap>::adopt(TKModelMap(base).integer("state", 2).object("time_slots", nullptr).release());
  EXPECT_EQ(map.get(), base);
  EXPECT_EQ(map->getRetainCount(), 1);
  EXPECT_EQ(map->getValueForKey("time_slots"), nullptr);
  EXPECT_EQ(KWJsonUtil::getStringFromMap(map.get()), R"({"cid":1,"state":2})");
}

TEST(TKModelMap, AMapNotHandedOverIsFreed) {
  KWRef<KWMap> base = KWMakeRef<KWMap>();
  {
    // The temporary copy of base adds a second reference and its release() hands that one to the
    // writer. The count is 2 while the writer lives and drops to 1 when the scope ends.
    TKModelMap writer(KWRef<KWMap>(base).release());
    writer.integer("state", 1);
    EXPECT_EQ(base->getRetainCount(), 2);
  }
  EXPECT_EQ(base->getRetainCount(), 1);
}

}  // namespace
