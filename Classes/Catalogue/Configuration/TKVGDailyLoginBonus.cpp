// Columns of the daily-login settings and the lookups in its two lists.
#include "TKVGDailyLoginBonus.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "TKVGConfigRowUtil.h"

// Loads the daily-login settings from one row and answers lookups in its two JSON lists. The
// select text and readColumns form a pair: columns are taken by position, so both must keep the
// same order. The lists may be null after a failed parse, which entryAt treats like an empty list.
TKVGDailyLoginBonus::~TKVGDailyLoginBonus() = default;

void TKVGDailyLoginBonus::readColumns(sqlite3_stmt* statement, int column) {
  m_premiumPlays = getIntVal(statement, column++, 0);
  m_goodsCount = getIntVal(statement, column++, 0);
  m_toolsCount = getIntVal(statement, column++, 0);
  m_expansionsCount = getIntVal(statement, column++, 0);
  m_gemsCount = getIntVal(statement, column++, 0);
  m_coinsCount = getIntVal(statement, column++, 0);
  m_goodsWeight = getIntVal(statement, column++, 0);
  m_toolsWeight = getIntVal(statement, column++, 0);
  m_expansionsWeight = getIntVal(statement, column++, 0);
  m_gemsWeight = getIntVal(statement, column++, 0);
  m_coinsWeight = getIntVal(statement, column++, 0);
  m_coinBaseAmount = getIntVal(statement, column++, 0);
  m_coinFactorMin = getDoubleVal(statement, column++, 0.0);
  m_coinFactorMax = getDoubleVal(statement, column++, 0.0);
  // The reader returns a new array, and adopt takes over that reference without adding another.
  m_gemsByLevel = KWRef<KWArray>::adopt(TKVGConfigRowUtil::readJsonArrayN(statement, column++, "[]"));
  m_moveCosts = KWRef<KWArray>::adopt(TKVGConfigRowUtil::readJsonArrayN(statement, column++, "[]"));
}

int32_t TKVGDailyLoginBonus::entryAt(const KWArray* list, int32_t index) {
  int32_t count = list != nullptr ? list->count() : 0;
  // This return also keeps the clamp below from producing index -1 on an empty list.
  if (count == 0) return 0;
  // A level below 1 gives a negative index; it reads the first entry.
  if (index < 0) index = 0;
  // With 3 entries, index 5 becomes 2, so high levels and late moves keep the last value.
  if (index >= count) index = count - 1;
  return list->getIntValueAtIndex(index, 0);
}

std::string TKVGDailyLoginBonus::getQueryCols() {
  // These 16 names must match the 16 added in getQueryColCount.
  return VGItem::getQueryCols() +
         ",premium_plays_day,number_of_goods_items,number_of_tools_items,number_of_expansion_items,"
         "number_of_gems_items,number_of_coins_items,prob_goods,prob_tools,prob_expansions,prob_gems,prob_coins,"
         "coin_base_amount,coin_rand_min,coin_rand_max,gems_amount,premium_cost_list";
}
