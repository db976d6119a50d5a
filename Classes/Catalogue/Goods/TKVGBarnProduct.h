// A good made from inputs (maker goods): the inputs one production consumes.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "TKVGOperationProduct.h"
#include "Classes/Catalogue/TKVGRowReader.h"


class TKVGBarnProduct : public TKVGRowReader<TKVGBarnProduct, TKVGOperationProduct> {
 public:
  TKVGBarnProduct();
  ~TKVGBarnProduct() override;

  // TKVGInputInfo per input in text order; never null, empty for a NULL column. Lent.
  KWArray* getInput() const { return m_input.get(); }

  static std::string getQueryCols();

 private:
  friend TKVGRowReader;
  // Column 24, after the production columns.
  void readColumns(sqlite3_stmt* statement, int column);

  KWRef<KWArray> m_input;
};
