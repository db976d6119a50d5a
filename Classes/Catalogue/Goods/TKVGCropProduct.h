// A crop: the number of growth states a planted crop shows.
#pragma once

#include <cstdint>
#include <string>

#include "TKVGOperationProduct.h"

class TKVGCropProduct : public TKVGOperationProduct {
 public:
  using TKVGOperationProduct::populate;
  TKVGCropProduct() = default;

  // The production columns, then column 24.
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;

  uint16_t getTotalStates() const { return m_totalStates; }

  static std::string getQueryCols();

 private:
  uint16_t m_totalStates = 0;
};
