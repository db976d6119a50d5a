// A catalogue store: its row of "stores", filed in the stores map and the access map, reads its
// categories from "store<S>cats".
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbProcessObject.h"
#include "VGObject.h"

class VGStore : public VGObject, public KWSqliteDbProcessObject {
 public:
  VGStore() = default;
  ~VGStore() override;

  // The base columns; files the store, then runs processQuery.
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;
  void populate(const rapidjson::Value& node) override;
  std::string toJson() override;
  std::string getKey() const override;
  // Reads the categories as VGCategory; store classes override it with their own category class.
  void processQuery(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                    void* secondContext) override;
  virtual KWMapI* getCategories() const { return m_categories; }

  // The items of the category, or null when it is missing or has no items.
  KWMapI* getItemsForCategory(int32_t categoryId) const;

  // Takes the tree apart (categories' items, then the categories), so that objects nobody else
  // holds are freed once the global maps drop them.
  void detachTree();

 protected:
  // Selects C's columns from "store<S>cats" and builds one C per row with this store as context.
  template <class C>
  void readCategories(KWSqliteDbManager* manager, KWSqliteStatus& status);

 private:
  KWMapI* m_categories = nullptr;  // category id to VGCategory
};

template <class C>
void VGStore::readCategories(KWSqliteDbManager* manager, KWSqliteStatus& status) {
  std::string sql = "select " + C::getQueryCols() + " from store" + std::to_string(m_id) + "cats";
  manager->execSelectQuery<C>(sql, status, static_cast<VGStore*>(this), nullptr);
}
