// A farm-object store written by the catalogue builder: every category table with the columns of
// its row class, rows filled column by column, and the read that the game's loader performs.
#pragma once

#include <string>
#include <vector>

#include "tests/support/CatalogueBuilder.h"
#include "tests/support/StoreReadFixture.h"
#include "Classes/Catalogue/FarmObjects/TKVGStore.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/catalogue/VGItem.h"
#include "virtual_goods/catalogue/VGProduct.h"

namespace farmtest {

inline std::string text(const char* value) { return CatalogueBuilder::quote(value); }

class FarmObjectStoreTest : public StoreReadFixture {
 protected:
  // One product table per product class, one item table (still "prods") per item class.
  template <class T>
  void productTable(CatalogueBuilder& builder, int categoryId, const std::vector<kVGLangugaeCode>& languages,
                    const std::vector<std::string>& suffixes) {
    builder.productsTable(1, categoryId, ownColumnDeclarations<T, VGProduct>(languages), suffixes);
  }
  template <class T>
  void itemTable(CatalogueBuilder& builder, int categoryId, const std::vector<kVGLangugaeCode>& languages,
                 const std::vector<std::string>& suffixes) {
    builder.itemsTable(1, categoryId, "prods", ownColumnDeclarations<T, VGItem>(languages), suffixes);
  }

  static void row(CatalogueBuilder& builder, int categoryId, int id, const Cells& cells) {
    insertRow(builder, "store1cat" + std::to_string(categoryId) + "prods", id, cells);
  }

  // Reads store 1 with the game loader's select; the status of the whole read.
  static KWSqliteStatus readStore(const std::string& path) { return readStoreAs<TKVGStore>(path, 1); }

  template <class T>
  static T* rowOf(int categoryId, int id) {
    return dynamic_cast<T*>(VGObject::getProduct(1, categoryId, id));
  }
};

}  // namespace farmtest
