// A truck-order client of the configuration store: the factors on the experience and the coins
// of the orders it places.
#pragma once

#include <string>

#include "virtual_goods/catalogue/VGItem.h"
#include "Classes/Catalogue/TKVGCatalogueNode.h"
#include "Classes/Catalogue/TKVGRowReader.h"

class TKVGOrderClient : public TKVGRowReader<TKVGOrderClient, TKVGCatalogueNode<VGItem>> {
 public:
  TKVGOrderClient() = default;

  double getXpMultiplier() const { return m_xpMultiplier; }
  double getCoinMultiplier() const { return m_coinMultiplier; }

  static std::string getQueryCols() { return VGItem::getQueryCols() + ",xp_multiplier, coin_multiplier"; }
  static int getQueryColCount() { return VGItem::getQueryColCount() + 2; }

 private:
  friend TKVGRowReader;
  // Columns 3 and 4, after the base columns.
  void readColumns(sqlite3_stmt* statement, int column);

  double m_xpMultiplier = 0.0;
  double m_coinMultiplier = 0.0;
};
