// A configuration row that exists for its key and its resource folder, which holds a JSON data
// file ("2_4_1" the level table, for example).
#pragma once

#include <string>

#include "virtual_goods/catalogue/VGItem.h"

class TKVGMetaJson : public VGItem {
 public:
  using VGItem::populate;
  TKVGMetaJson() = default;

  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;
  std::string getResourceCheckPath(int16_t resourceIndex) const override;

  static std::string getQueryCols() { return VGItem::getQueryCols(); }
};
