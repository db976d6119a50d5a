// A crop: the number of growth states a planted crop shows.
#pragma once

#include <cstdint>
#include <string>

#include "TKVGOperationProduct.h"
#include "Classes/Catalogue/TKVGRowReader.h"

class TKVGCropProduct : public TKVGRowReader<TKVGCropProduct, TKVGOperationProduct> {
 public:
  TKVGCropProduct() = default;

  uint16_t getTotalStates() const { return m_totalStates; }

  static std::string getQueryCols();

 private:
  friend TKVGRowReader;
  // Column 24, after the production columns.
  void readColumns(sqlite3_stmt* statement, int column);

  uint16_t m_totalStates = 0;
};
