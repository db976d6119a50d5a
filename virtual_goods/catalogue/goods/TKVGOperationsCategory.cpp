// Row class of each goods category, and the category's goods select.
#include "TKVGOperationsCategory.h"

#include <cstdint>

#include "TKVGBarnProduct.h"
#include "TKVGCropProduct.h"
#include "TKVGObstacleProduct.h"
#include "TKVGOutputProducts.h"
#include "TKVGRowUtil.h"

// Reads the goods of a category with the row class that belongs to its id. The base class reads
// the category row, and processQuery uses the resulting m_id to choose a reader from a fixed
// table.
void TKVGOperationsCategory::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status,
                                      void* context, void* secondContext) {
  VGCategory::populate(manager, statement, status, context, secondContext);
}

// Uses the path rule shared with the other category classes.
std::string TKVGOperationsCategory::getResourceCheckPath(int16_t resourceIndex) {
  return TKVGRowUtil::resourceCheckPath(this, resourceIndex);
}

void TKVGOperationsCategory::processQuery(KWSqliteDbManager* manager, sqlite3_stmt* /*statement*/,
                                          KWSqliteStatus& status, void* /*context*/, void* /*secondContext*/) {
  using Reader = void (TKVGOperationsCategory::*)(KWSqliteDbManager*, KWSqliteStatus&);
  struct RowClass {
    int32_t categoryId;
    Reader read;
  };
  // Categories 3 and 4 hold rows of the same class but still need an entry each, because the
  // search compares single ids.
  static const RowClass kRowClasses[] = {
      {1, &TKVGOperationsCategory::readGoodsOf<TKVGBarnProduct>},
      {2, &TKVGOperationsCategory::readGoodsOf<TKVGCropProduct>},
      {3, &TKVGOperationsCategory::readGoodsOf<TKVGOutputProducts>},
      {4, &TKVGOperationsCategory::readGoodsOf<TKVGOutputProducts>},
      {5, &TKVGOperationsCategory::readGoodsOf<TKVGObstacleProduct>},
  };
  for (const RowClass& rowClass : kRowClasses) {
    // An id outside 1 to 5 matches nothing: no goods are read and nothing is logged or put into
    // the status.
    if (rowClass.categoryId == m_id) {
      (this->*rowClass.read)(manager, status);
      return;
    }
  }
}
