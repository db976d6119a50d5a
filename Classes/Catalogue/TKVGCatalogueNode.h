// The game's stores and categories: every one answers the farm rows' resource check file, and a
// store reads all its categories in one class.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Catalogue/FarmObjects/TKVGRowUtil.h"
#include "virtual_goods/catalogue/VGStore.h"

template <class Base>
class TKVGCatalogueNode : public Base {
 public:
  std::string getResourceCheckPath(int16_t resourceIndex) const override {
    return TKVGRowUtil::resourceCheckPath(this, resourceIndex);
  }
};

template <class Category>
class TKVGStoreOf : public TKVGCatalogueNode<VGStore> {
 public:
  // Selects the store's categories; the statement and contexts are those of the store row, unused.
  void processQuery(KWSqliteDbManager* manager, sqlite3_stmt* /*statement*/, KWSqliteStatus& status,
                    void* /*context*/, void* /*secondContext*/) override {
    readCategories<Category>(manager, status);
  }
};
