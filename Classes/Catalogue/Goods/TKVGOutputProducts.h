// A produced good without an input list: processing time and the rewards and train values of
// delivering it.
#pragma once

#include <cstdint>
#include <string>

#include "TKVGStorageOperationProduct.h"
#include "Classes/Catalogue/TKVGRowReader.h"

class TKVGOutputProducts : public TKVGRowReader<TKVGOutputProducts, TKVGStorageOperationProduct> {
 public:
  TKVGOutputProducts() = default;

  static std::string getQueryCols();
  static int getQueryColCount() { return TKVGStorageOperationProduct::getQueryColCount() + 5; }

 private:
  friend TKVGRowReader;
  // Columns 17 to 21, after the storage columns.
  void readColumns(sqlite3_stmt* statement, int column);
};
