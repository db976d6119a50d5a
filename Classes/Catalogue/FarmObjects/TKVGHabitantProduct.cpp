// Columns of an animal habitat.
#include "TKVGHabitantProduct.h"


#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "TKVGContentSize.h"
#include "TKVGFeedInfo.h"
#include "TKVGOutputInfo.h"
#include "TKVGPathPoints.h"
#include "TKVGRowUtil.h"
#include "virtual_goods/VGUtil.h"

TKVGHabitantProduct::~TKVGHabitantProduct() {
  TKVGRowUtil::releaseOwned(m_feedInfo);
  TKVGRowUtil::releaseOwned(m_pathPoints);
  TKVGRowUtil::releaseOwned(m_output);
  TKVGRowUtil::releaseOwned(m_contentSizes);
}

void TKVGHabitantProduct::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status,
                                   void* context, void* secondContext) {
  TKVGGridProduct::populate(manager, statement, status, context, secondContext);
  int column = TKVGGridProduct::getQueryColCount();
  m_animalCount = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_animalType = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_fenced = getIntVal(statement, column++, 0) != 0;
  m_productionTime = getIntVal(statement, column++, 0);
  // The whole text is one currency and cost pair; a "|" only ends the number it follows.
  VGFields speedup(getStringVal(statement, column++, ""));
  m_speedupCurrencyType = static_cast<uint16_t>(VGUtil::getIntField(speedup));
  m_speedupCost = static_cast<uint16_t>(VGUtil::getIntField(speedup));
  TKVGRowUtil::replaceOwned(m_feedInfo, TKVGRowUtil::readColumnListN<TKVGFeedInfo>(statement, column++));
  TKVGRowUtil::replaceOwned(m_pathPoints, TKVGRowUtil::readColumnListN<TKVGPathPoints>(statement, column++));
  m_productionXp = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  TKVGRowUtil::replaceOwned(m_output, TKVGRowUtil::readColumnListN<TKVGOutputInfo>(statement, column++));
  TKVGRowUtil::replaceOwned(m_contentSizes, TKVGRowUtil::readColumnListN<TKVGContentSize>(statement, column++));
}

std::string TKVGHabitantProduct::getQueryCols() {
  return TKVGGridProduct::getQueryCols() +
         ",animal_count,animal_type,is_fenced,production_time,speedup_cost,feed_info,path_points,production_xp,"
         "output,content_size";
}
