// A good made from inputs (maker goods): the inputs one production consumes.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "TKVGOperationProduct.h"


class TKVGBarnProduct : public TKVGOperationProduct {
 public:
  using TKVGOperationProduct::populate;
  TKVGBarnProduct();
  ~TKVGBarnProduct() override;

  // The production columns, then column 24.
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;

  // TKVGInputInfo per input in text order; never null, empty for a NULL column. Lent.
  KWArray* getInput() const { return m_input.get(); }

  static std::string getQueryCols();

 private:
  KWRef<KWArray> m_input;
};
