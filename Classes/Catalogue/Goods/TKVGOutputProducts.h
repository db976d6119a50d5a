// A produced good without an input list: processing time and the rewards and train values of
// delivering it.
#pragma once

#include <cstdint>
#include <string>

#include "TKVGStorageOperationProduct.h"

class TKVGOutputProducts : public TKVGStorageOperationProduct {
 public:
  using TKVGStorageOperationProduct::populate;
  TKVGOutputProducts() = default;

  // The storage columns, then columns 17 to 21.
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;

  static std::string getQueryCols();
  static int getQueryColCount() { return TKVGStorageOperationProduct::getQueryColCount() + 5; }
};
