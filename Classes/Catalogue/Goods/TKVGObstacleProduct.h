// A tool that clears obstacles: a good with a type and no order or production values.
#pragma once

#include <cstdint>
#include <string>

#include "TKVGStorageOperationProduct.h"

class TKVGObstacleProduct : public TKVGStorageOperationProduct {
 public:
  using TKVGStorageOperationProduct::populate;
  TKVGObstacleProduct() = default;

  // The storage columns, then column 17.
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;

  uint16_t getType() const { return m_type; }

  static std::string getQueryCols();

 private:
  uint16_t m_type = 0;
};
