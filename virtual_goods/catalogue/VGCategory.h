// A category of a store: filed under its store, it reads its own rows table
// ("store<S>cat<C>prods" or "...items") into items or products, and filters them by level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbProcessObject.h"
#include "VGObject.h"

class VGStore;

class VGCategory : public VGObject, public KWSqliteDbProcessObject {
 public:
  VGCategory() = default;
  ~VGCategory() override;

  // The base columns and the simple-item flag (column 3); files the category under its parent
  // store (the context), then runs processQuery.
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;
  void populate(const rapidjson::Value& node) override;
  std::string toJson() override;
  std::string getPath() const override;
  std::string getKey() const override;
  // Reads the rows table into VGItem rows for a simple-item category, VGProduct rows otherwise.
  // Store classes override it to choose the row class by category id.
  void processQuery(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                    void* secondContext) override;

  KWMapI* getItems() const { return m_items; }
  bool isSimpleItem() const { return m_simpleItem; }
  VGStore* getParentStore() const { return m_parentStore; }
  // New maps (item id to product) the caller releases; see the .cpp for the rules.
  KWMapI* getProductsTillLevelN(int32_t level) const;
  KWMapI* getActiveProductsBetweenLevels(int32_t upperLevel, int32_t lowerLevel) const;

  static std::string getQueryCols();
  static int getQueryColCount() { return 4; }

  // Drops the items map's references, which hold this category in turn.
  void detachItems();

 protected:
  // Selects T's columns from "store<S>cat<C>" + tableSuffix ("prods" or "items") and builds one T
  // per row with this category as context.
  template <class T>
  void readRows(KWSqliteDbManager* manager, KWSqliteStatus& status, const char* tableSuffix);
  std::string getRowsTable(const char* tableSuffix) const;

  // One entry of a store's table of row classes: a category id and the reader of its rows.
  struct RowClass {
    int32_t categoryId;
    void (*read)(VGCategory& category, KWSqliteDbManager* manager, KWSqliteStatus& status, const char* tableSuffix);
  };
  template <class T>
  static constexpr RowClass rowClass(int32_t categoryId) {
    return {categoryId, &VGCategory::readRowsAs<T>};
  }
  // Reads the rows table in the class the table names for this category's id; false (and
  // nothing read) when it names none.
  template <size_t N>
  bool readRowsOfClass(const RowClass (&table)[N], KWSqliteDbManager* manager, KWSqliteStatus& status,
                       const char* tableSuffix) {
    return readRowsOfClass(table, N, manager, status, tableSuffix);
  }

 private:
  template <class Filter>
  KWMapI* filterProductsN(Filter keep) const;
  template <class T>
  static void readRowsAs(VGCategory& category, KWSqliteDbManager* manager, KWSqliteStatus& status,
                         const char* tableSuffix) {
    category.readRows<T>(manager, status, tableSuffix);
  }
  bool readRowsOfClass(const RowClass* table, size_t count, KWSqliteDbManager* manager, KWSqliteStatus& status,
                       const char* tableSuffix);

  VGStore* m_parentStore = nullptr;  // retained
  bool m_simpleItem = false;
  KWMapI* m_items = nullptr;  // item id to VGItem or VGProduct
};

template <class T>
void VGCategory::readRows(KWSqliteDbManager* manager, KWSqliteStatus& status, const char* tableSuffix) {
  std::string sql = "select " + T::getQueryCols() + " from " + getRowsTable(tableSuffix);
  manager->execSelectQuery<T>(sql, status, static_cast<VGCategory*>(this), nullptr);
}
