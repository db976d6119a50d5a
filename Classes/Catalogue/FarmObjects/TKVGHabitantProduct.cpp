// Columns of an animal habitat.
#include "TKVGHabitantProduct.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "TKVGContentSize.h"
#include "TKVGFeedInfo.h"
#include "TKVGOutputInfo.h"
#include "TKVGPathPoints.h"
#include "TKVGRowUtil.h"
#include "virtual_goods/VGUtil.h"

// Reads a habitat row into plain numbers and four lists of value objects, and extends the grid
// product select with the matching columns. The lists are owned through KWRef members, so they are
// released with the habitat.
TKVGHabitantProduct::~TKVGHabitantProduct() = default;

void TKVGHabitantProduct::readColumns(sqlite3_stmt* statement, int column) {
  m_animalCount = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_animalType = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_fenced = getIntVal(statement, column++, 0) != 0;
  m_productionTime = getIntVal(statement, column++, 0);
  // The whole text is one currency and cost pair; a "|" only ends the number it follows.
  VGFields speedup(getStringVal(statement, column++, ""));
  // The currency comes before the cost: "1,20" gives currency 1 and cost 20. One column fills both
  // fields.
  m_speedupCurrencyType = static_cast<uint16_t>(VGUtil::getIntField(speedup));
  m_speedupCost = static_cast<uint16_t>(VGUtil::getIntField(speedup));
  // readColumnListN returns a new list that the caller must release, and adopt takes over that
  // reference. A NULL column leaves the member null, while an empty text gives an empty list.
  m_feedInfo = KWRef<KWArray>::adopt(TKVGRowUtil::readColumnListN<TKVGFeedInfo>(statement, column++));
  m_pathPoints = KWRef<KWArray>::adopt(TKVGRowUtil::readColumnListN<TKVGPathPoints>(statement, column++));
  m_productionXp = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_output = KWRef<KWArray>::adopt(TKVGRowUtil::readColumnListN<TKVGOutputInfo>(statement, column++));
  m_contentSizes = KWRef<KWArray>::adopt(TKVGRowUtil::readColumnListN<TKVGContentSize>(statement, column++));
}

std::string TKVGHabitantProduct::getQueryCols() {
  return TKVGGridProduct::getQueryCols() +
         ",animal_count,animal_type,is_fenced,production_time,speedup_cost,feed_info,path_points,production_xp,"
         "output,content_size";
}
