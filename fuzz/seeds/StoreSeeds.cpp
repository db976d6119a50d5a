// Writes the seed store databases of the store fuzz target into the folder given: for each of the
// game's stores a database made by the tests' catalogue builder, with its store row, a category
// and a product table with one row.
#include <cstdio>
#include <string>

#include "tests/support/CatalogueBuilder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  for (int storeId = 1; storeId <= 3; ++storeId) {
    const std::string id = std::to_string(storeId);
    farmtest::CatalogueBuilder builder(folder + "store" + id + ".sqlite");
    builder.storesTable().store(storeId, ("store " + id).c_str(), "{\"icon\": \"a.png\"}");
    builder.categoriesTable(storeId).category(storeId, 1, "first", false).category(storeId, 2, "simple", true);
    builder.productsTable(storeId, 1).sql("INSERT INTO store" + id + "cat1prods (_id, _name) VALUES (1, 'one');");
    builder.close();
  }
  farmtest::CatalogueBuilder empty(folder + "empty.sqlite");
  empty.sql("CREATE TABLE other (x INTEGER);");
  empty.close();
  return 0;
}
