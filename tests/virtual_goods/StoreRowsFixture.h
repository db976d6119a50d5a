// Configuration and goods stores written by the catalogue builder: tables carrying the columns
// of each row class, rows filled column by column, and the read the game's loader performs.
#pragma once

#include <string>
#include <vector>

#include "tests/support/CatalogueBuilder.h"
#include "tests/support/StoreReadFixture.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace farmtest {

using RowCells = Cells;

inline std::string sqlText(const char* value) { return CatalogueBuilder::quote(value); }

class StoreRowsTest : public StoreReadFixture {
 protected:
  template <class T>
  static T* rowOf(int storeId, int categoryId, int id) {
    return dynamic_cast<T*>(VGObject::getItem(storeId, categoryId, id));
  }
};

}  // namespace farmtest
