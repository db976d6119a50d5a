// The settings of the daily-login card game (row "2_10_1"): plays, card counts and weights per
// kind, the coin amount rule, the gems by level and the cost of further moves.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "virtual_goods/catalogue/VGItem.h"
#include "Classes/Catalogue/TKVGRowReader.h"


class TKVGDailyLoginBonus : public TKVGRowReader<TKVGDailyLoginBonus, VGItem> {
 public:
  TKVGDailyLoginBonus() = default;
  ~TKVGDailyLoginBonus() override;

  int32_t getPremiumPlaysCount() const { return m_premiumPlays; }
  int32_t getGoodsItemsCount() const { return m_goodsCount; }
  int32_t getToolssItemsCount() const { return m_toolsCount; }
  int32_t getExpsItemsCount() const { return m_expansionsCount; }
  int32_t getGemsItemsCount() const { return m_gemsCount; }
  int32_t getCoinsItemsCount() const { return m_coinsCount; }
  int32_t getGoodsItemsProb() const { return m_goodsWeight; }
  int32_t getToolssItemsProb() const { return m_toolsWeight; }
  int32_t getExpsItemsProb() const { return m_expansionsWeight; }
  int32_t getGemsItemsProb() const { return m_gemsWeight; }
  int32_t getCoinsItemsProb() const { return m_coinsWeight; }
  int32_t getCoinsBaseAmount() const { return m_coinBaseAmount; }
  double getCoinsMinRand() const { return m_coinFactorMin; }
  double getCoinsMaxRand() const { return m_coinFactorMax; }
  // Entry index of the list, the last entry past its end, entry 0 below 0; 0 for an empty list.
  int32_t getGemsAmountAtLevel(int32_t index) const { return entryAt(m_gemsByLevel.get(), index); }
  int32_t getcostForMove(int32_t index) const { return entryAt(m_moveCosts.get(), index); }

  static std::string getQueryCols();
  static int getQueryColCount() { return VGItem::getQueryColCount() + 16; }

 private:
  friend TKVGRowReader;
  // Columns 3 to 18, after the base columns.
  void readColumns(sqlite3_stmt* statement, int column);

  static int32_t entryAt(const KWArray* list, int32_t index);

  KWRef<KWArray> m_gemsByLevel;
  KWRef<KWArray> m_moveCosts;
  int32_t m_premiumPlays = 0;
  int32_t m_goodsCount = 0;
  int32_t m_gemsCount = 0;
  int32_t m_toolsCount = 0;
  int32_t m_expansionsCount = 0;
  int32_t m_coinsCount = 0;
  int32_t m_goodsWeight = 0;
  int32_t m_gemsWeight = 0;
  int32_t m_toolsWeight = 0;
  int32_t m_expansionsWeight = 0;
  int32_t m_coinsWeight = 0;
  int32_t m_coinBaseAmount = 0;
  double m_coinFactorMin = 0.0;
  double m_coinFactorMax = 0.0;
};
