// A tool that clears obstacles: a good with a type and no order or production values.
#pragma once

#include <cstdint>
#include <string>

#include "TKVGStorageOperationProduct.h"
#include "Classes/Catalogue/TKVGRowReader.h"

class TKVGObstacleProduct : public TKVGRowReader<TKVGObstacleProduct, TKVGStorageOperationProduct> {
 public:
  TKVGObstacleProduct() = default;

  uint16_t getType() const { return m_type; }

  static std::string getQueryCols();

 private:
  friend TKVGRowReader;
  // Column 17, after the storage columns.
  void readColumns(sqlite3_stmt* statement, int column);

  uint16_t m_type = 0;
};
