// Columns of the roadside stall.
#include "TKVGRoadsideShopProduct.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "Classes/Catalogue/FarmObjects/TKVGRowUtil.h"
#include "Classes/Catalogue/FarmObjects/TKVGUnlockInfo.h"
#include "virtual_goods/VGUtil.h"

namespace {

// One boxed friend count per piece: the piece's first field as a decimal integer.
KWArray* readFriendCountsN(sqlite3_stmt* statement, int column) {
  // A NULL column gives no list at all rather than an empty one, so users of the getter have to
  // test for null.
  if (KWSqliteDbObject::isNullColumn(statement, column)) return nullptr;
  KWArray* counts = new KWArray();
  for (const std::string& piece : TKVGRowUtil::pieces(KWSqliteDbObject::getStringVal(statement, column, ""))) {
    VGFields fields(piece);
    KWInt* count = new KWInt(VGUtil::getIntField(fields));
    counts->addValue(count);
    // The array keeps the count alive from here; without this release the reference from new would
    // never be given up.
    count->release();
  }
  // The caller receives the reference from new and has to adopt or release it.
  return counts;
}

}  // namespace

void TKVGRoadsideShopProduct::readColumns(sqlite3_stmt* statement, int column) {
  // adopt takes over the reference that the reader returns instead of adding one. The columns
  // follow the order in getQueryCols.
  m_slotsUnlockInfo = KWRef<KWArray>::adopt(TKVGRowUtil::readColumnListN<TKVGUnlockInfo>(statement, column++));
  m_slotsSocialUnlockInfo = KWRef<KWArray>::adopt(readFriendCountsN(statement, column++));
  // This cost and the two values after it are kept in 16 bits, so the column values must lie
  // within 0 to 65535.
  m_saleDeleteCost = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_freeAdTimeInterval = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_freeAdCost = static_cast<uint16_t>(getIntVal(statement, column++, 0));
}

std::string TKVGRoadsideShopProduct::getQueryCols() {
  return TKVGGridProduct::getQueryCols() +
         ",slot_unlock_info,slot_social_unlock_info,sale_delete_cost,free_ad_time_interval,free_ad_cost";
}
