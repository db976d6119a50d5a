// A decoration or fence piece: whether it can be put away into the inventory and whether it joins
// its neighbours as a fence.
#pragma once

#include <string>

#include "TKVGGridProduct.h"

class TKVGDecorationProduct : public TKVGGridProduct {
 public:
  using TKVGGridProduct::populate;
  TKVGDecorationProduct() = default;

  // The grid product columns, then columns 27 and 28.
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;

  bool getMovableToInventory() const { return m_movableToInventory; }
  bool getIsFence() const { return m_fence; }

  static std::string getQueryCols();

 private:
  bool m_movableToInventory = false;
  bool m_fence = false;
};
