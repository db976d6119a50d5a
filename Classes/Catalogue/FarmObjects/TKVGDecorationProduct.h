// A decoration or fence piece: whether it can be put away into the inventory and whether it joins
// its neighbours as a fence.
#pragma once

#include <string>

#include "TKVGGridProduct.h"
#include "Classes/Catalogue/TKVGRowReader.h"

class TKVGDecorationProduct : public TKVGRowReader<TKVGDecorationProduct, TKVGGridProduct> {
 public:
  TKVGDecorationProduct() = default;

  bool getMovableToInventory() const { return m_movableToInventory; }
  bool getIsFence() const { return m_fence; }

  static std::string getQueryCols();

 private:
  friend TKVGRowReader;
  // Columns 27 and 28, after the grid product columns.
  void readColumns(sqlite3_stmt* statement, int column);

  bool m_movableToInventory = false;
  bool m_fence = false;
};
