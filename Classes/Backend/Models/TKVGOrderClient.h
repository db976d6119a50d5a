// A truck-order client of the configuration store: the factors on the experience and the coins
// of the orders it places.
#pragma once

#include <string>

#include "virtual_goods/catalogue/VGItem.h"

class TKVGOrderClient : public VGItem {
 public:
  using VGItem::populate;
  TKVGOrderClient() = default;

  // The base columns, then columns 3 and 4.
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;
  std::string getResourceCheckPath(int16_t resourceIndex) const override;

  double getXpMultiplier() const { return m_xpMultiplier; }
  double getCoinMultiplier() const { return m_coinMultiplier; }

  static std::string getQueryCols() { return VGItem::getQueryCols() + ",xp_multiplier, coin_multiplier"; }
  static int getQueryColCount() { return VGItem::getQueryColCount() + 2; }

 private:
  double m_xpMultiplier = 0.0;
  double m_coinMultiplier = 0.0;
};
