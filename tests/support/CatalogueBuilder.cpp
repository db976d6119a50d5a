// Store databases for tests, written through SQLite from the SQL each test gives.
#include "CatalogueBuilder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>

namespace farmtest {

// Writes small store databases for tests through SQLite. Opening removes any earlier file at the
// path, so a test starts with an empty database. The table and row methods build SQL text and pass
// it to sql(), which reports errors as test failures and returns the builder so that calls can be
// chained. A table has to be created before its rows are inserted. The destructor closes the
// database, and readers should wait until then or call close() themselves.
CatalogueBuilder::CatalogueBuilder(const std::string& path) : m_path(path) {
  std::remove(m_path.c_str());
  if (sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot create " << m_path << ": " << sqlite3_errmsg(m_db);
  }
}

CatalogueBuilder::~CatalogueBuilder() { close(); }

// Can be called more than once: the pointer is cleared, so the destructor finds nothing left to
// close and a later sql() reports the closed catalogue.
void CatalogueBuilder::close() {
  if (m_db != nullptr) sqlite3_close_v2(m_db);
  m_db = nullptr;
}

// Failures here do not stop the test, so the remaining calls of a chain still run and one wrong
// statement can bring further failures after it.
CatalogueBuilder& CatalogueBuilder::sql(const std::string& text) {
  if (m_db == nullptr) {
    ADD_FAILURE() << "catalogue " << m_path << " is closed";
    return *this;
  }
  char* error = nullptr;
  if (sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    ADD_FAILURE() << "catalogue SQL failed: " << (error ? error : "?") << "\n  in: " << text;
  }
  // SQLite allocates the message, so it is freed here; with no error the pointer is null and the
  // call does nothing.
  sqlite3_free(error);
  return *this;
}

// Each suffix is appended to _name as it stands: "_fr" gives the columns _id, _name, _name_fr and
// _resource_info, in that order.
std::string CatalogueBuilder::sharedColumns(const std::vector<std::string>& languageSuffixes) {
  std::string columns = "_id INTEGER, _name TEXT";
  for (const std::string& suffix : languageSuffixes) columns += ", _name" + suffix + " TEXT";
  return columns + ", _resource_info TEXT";
}

CatalogueBuilder& CatalogueBuilder::storesTable(const std::vector<std::string>& languageSuffixes) {
  return sql("CREATE TABLE stores (" + sharedColumns(languageSuffixes) + ");");
}

CatalogueBuilder& CatalogueBuilder::categoriesTable(int storeId, const std::vector<std::string>& languageSuffixes) {
  return sql("CREATE TABLE store" + std::to_string(storeId) + "cats (" + sharedColumns(languageSuffixes) +
             ", _is_simple_item INTEGER);");
}

CatalogueBuilder& CatalogueBuilder::productsTable(int storeId, int categoryId, const std::string& extraColumns,
                                                  const std::vector<std::string>& languageSuffixes) {
  // The extra columns follow straight after the last type, so a text that is not empty has to
  // start with a comma.
  return itemsTable(storeId, categoryId, "prods",
                    ", _buy_buckets TEXT, _sell_buckets TEXT, _min_version REAL, _max_version REAL,"
                    " _visible_to TEXT, _is_new INTEGER, _is_active INTEGER, _visible_from_level INTEGER" +
                        extraColumns,
                    languageSuffixes);
}

// The ids become part of the table name: store 3, category 1 and the suffix "prods" make
// store3cat1prods.
CatalogueBuilder& CatalogueBuilder::itemsTable(int storeId, int categoryId, const std::string& tableSuffix,
                                               const std::string& extraColumns,
                                               const std::vector<std::string>& languageSuffixes) {
  return sql("CREATE TABLE store" + std::to_string(storeId) + "cat" + std::to_string(categoryId) + tableSuffix +
             " (" + sharedColumns(languageSuffixes) + extraColumns + ");");
}

// Fills only the plain _name; name columns for other languages stay NULL.
CatalogueBuilder& CatalogueBuilder::store(int id, const char* name, const char* resourceInfo) {
  return sql("INSERT INTO stores (_id, _name, _resource_info) VALUES (" + std::to_string(id) + ", " + quote(name) +
             ", " + quote(resourceInfo) + ");");
}

CatalogueBuilder& CatalogueBuilder::category(int storeId, int id, const char* name, bool simpleItem,
                                             const char* resourceInfo) {
  return sql("INSERT INTO store" + std::to_string(storeId) + "cats (_id, _name, _resource_info, _is_simple_item)"
             " VALUES (" + std::to_string(id) + ", " + quote(name) + ", " + quote(resourceInfo) + ", " +
             (simpleItem ? "1" : "0") + ");");
}

// A null pointer becomes the bare word NULL, not a quoted text. A quote inside the text is
// doubled, so it's turns into 'it''s' and cannot end the literal early.
std::string CatalogueBuilder::quote(const char* text) {
  if (text == nullptr) return "NULL";
  std::string quoted = "'";
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '\'') quoted += '\'';
    quoted += *c;
  }
  return quoted + "'";
}

}  // namespace farmtest
