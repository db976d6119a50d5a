// Writes small catalogue store databases from SQL that a test gives, with helpers for the tables
// and columns that every store shares, so no database file is ever committed.
#pragma once

#include <string>
#include <vector>

struct sqlite3;

namespace farmtest {

class CatalogueBuilder {
 public:
  // Starts a new database at path; an older file there is removed first.
  explicit CatalogueBuilder(const std::string& path);
  ~CatalogueBuilder();
  CatalogueBuilder(const CatalogueBuilder&) = delete;
  CatalogueBuilder& operator=(const CatalogueBuilder&) = delete;

  // Runs any number of statements; a failure fails the running test with SQLite's text.
  CatalogueBuilder& sql(const std::string& text);

  // "stores" with _id, _name, one _name<suffix> per language suffix given ("_fr"), _resource_info.
  CatalogueBuilder& storesTable(const std::vector<std::string>& languageSuffixes = {});
  // "store<S>cats": the shared columns and _is_simple_item.
  CatalogueBuilder& categoriesTable(int storeId, const std::vector<std::string>& languageSuffixes = {});
  // "store<S>cat<C>prods": the shared columns, the product columns, then extraColumns
  // (declarations such as ", _level INTEGER").
  CatalogueBuilder& productsTable(int storeId, int categoryId, const std::string& extraColumns = "",
                                  const std::vector<std::string>& languageSuffixes = {});
  // "store<S>cat<C>" + tableSuffix ("prods" or "items") with the shared columns and extraColumns.
  CatalogueBuilder& itemsTable(int storeId, int categoryId, const std::string& tableSuffix,
                               const std::string& extraColumns = "",
                               const std::vector<std::string>& languageSuffixes = {});

  // Rows of the shared tables; a null text writes NULL.
  CatalogueBuilder& store(int id, const char* name, const char* resourceInfo = nullptr);
  CatalogueBuilder& category(int storeId, int id, const char* name, bool simpleItem,
                             const char* resourceInfo = nullptr);

  // Closes the file; the destructor does it too.
  void close();
  const std::string& path() const { return m_path; }

  // 'text' with quotes doubled, or NULL for a null text.
  static std::string quote(const char* text);

 private:
  static std::string sharedColumns(const std::vector<std::string>& languageSuffixes);

  std::string m_path;
  sqlite3* m_db = nullptr;
};

}  // namespace farmtest
