// Reading a seeded store of 1,000 or 5,000 product rows through the catalogue classes (the
// loader's select of the store, its categories and products, then freeing the object tables),
// next to bare SQLite reading the same rows into plain structs with the composite columns split.
// Both run in the same iteration; "catalogue_x" is the first over the second. Run each size in
// its own process.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbManager.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGStore.h"
#include "platform/os/os.h"

namespace {

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The order matters: makeStore creates the product tables from this list and inserts its values in
// the same order, and readPlain fetches the columns by position, 0 to 10. A change here needs the
// same change in both.
const char* const kProductColumns =
    "_id,_name,_resource_info,_buy_buckets,_sell_buckets,_min_version,_max_version,_visible_to,_is_new,_is_active,"
    "_visible_from_level";

// Any SQL error ends the process, since timings over a half-built store would mean nothing.
void exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "%s\n", error ? error : "sqlite error");
    std::abort();
  }
}

// Store 1 with four categories sharing the rows; every product has resources, buckets and roles.
std::string makeStore(int rows) {
  char name[] = "/tmp/farm_catalogue_bench_XXXXXX";
  // mkstemp only reserves a unique name here; the empty file is removed again so that SQLite
  // creates the database itself.
  const int fd = mkstemp(name);
  if (fd >= 0) close(fd);
  std::remove(name);
  sqlite3* db = nullptr;
  sqlite3_open(name, &db);
  exec(db, "CREATE TABLE stores (_id INTEGER, _name TEXT, _resource_info TEXT);"
           "INSERT INTO stores VALUES (1, 'Farm', '1,2,0,0');"
           "CREATE TABLE store1cats (_id INTEGER, _name TEXT, _resource_info TEXT, _is_simple_item INTEGER);");
  // The fixed seed gives the same rows on every run, so results can be compared. The unsigned
  // arithmetic wraps by definition, and the shift drops the low bits, which repeat soonest in this
  // kind of generator.
  uint32_t seed = 77;
  auto next = [&seed]() { return (seed = seed * 1103515245u + 12345u) >> 8; };
  // One transaction covers all the inserts; otherwise SQLite would commit each row on its own and
  // the setup would take far longer.
  exec(db, "BEGIN;");
  const int kCategories = 4;
  for (int c = 1; c <= kCategories; ++c) {
    exec(db, "INSERT INTO store1cats VALUES (" + std::to_string(c) + ", 'category " + std::to_string(c) +
                 "', '1,1,1,0', 0);");
    exec(db, "CREATE TABLE store1cat" + std::to_string(c) + "prods (" + kProductColumns + ");");
  }
  // Rows go to the categories in turn, and ids count up separately within each one: i = 5 gives
  // category 2 and id 2. With 1,000 rows each category gets 250.
  for (int i = 0; i < rows; ++i) {
    const int category = 1 + i % kCategories;
    const uint32_t r = next();
    const std::string id = std::to_string(1 + i / kCategories);
    // For r = 100 the resources are '1,1,1,0|2,0,0,2', the buy buckets '1,100,0,0|2,0,0,0', the
    // sell bucket '1,100' and the level 40. Sell buckets have two numbers and roles one, so a
    // reader must accept short groups.
    exec(db, "INSERT INTO store1cat" + std::to_string(category) + "prods VALUES (" + id + ", 'product " + id + "', '1," +
                 std::to_string(r % 9) + ",1,0|2," + std::to_string(r % 5) + ",0,2', '1," + std::to_string(r % 500) +
                 ",0,0|2," + std::to_string(r % 20) + ",0,0', '1," + std::to_string(r % 200) + "', 0.5, 9.5, '0|3|4', " +
                 std::to_string(r & 1) + ", 1, " + std::to_string(r % 60) + ");");
  }
  exec(db, "COMMIT;");
  sqlite3_close(db);
  return name;
}

// The zero defaults stand for the numbers a short group leaves out.
struct Piece {
  int32_t a = 0, b = 0, c = 0, d = 0;
};

struct PlainProduct {
  int32_t id = 0;
  std::string name;
  std::vector<Piece> resources, buy, sell;
  double minVersion = 0, maxVersion = 0;
  std::vector<int32_t> visibleTo;
  int32_t isNew = 0, active = 0, level = 0;
};

// "a,b,c,d|a,b,c,d" into pieces, numbers read in place.
std::vector<Piece> splitPieces(const unsigned char* text) {
  // A null column gives no pieces. An empty group between two bars gives a piece of zeros, while a
  // bar at the very end adds nothing.
  std::vector<Piece> pieces;
  if (text == nullptr) return pieces;
  std::string_view rest(reinterpret_cast<const char*>(text));
  while (!rest.empty()) {
    size_t bar = rest.find('|');
    std::string_view piece = rest.substr(0, bar);
    rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    Piece p;
    int32_t* fields[4] = {&p.a, &p.b, &p.c, &p.d};
    // The text "1,154" sets a to 1 and b to 154 and leaves c and d at 0; numbers after the fourth
    // are ignored.
    for (int f = 0; f < 4 && !piece.empty(); ++f) {
      *fields[f] = std::atoi(std::string(piece.substr(0, piece.find(','))).c_str());
      size_t comma = piece.find(',');
      piece = comma == std::string_view::npos ? std::string_view() : piece.substr(comma + 1);
    }
    pieces.push_back(p);
  }
  return pieces;
}

// The category ids are read first, and each id names the product table to read next, inside the
// outer loop. Both kinds of statement are finalised before sqlite3_close, which refuses to close a
// connection that still has open statements.
size_t readPlain(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  std::vector<PlainProduct> products;
  sqlite3_stmt* categories = nullptr;
  sqlite3_prepare_v2(db, "select _id from store1cats", -1, &categories, nullptr);
  while (sqlite3_step(categories) == SQLITE_ROW) {
    const std::string sql = std::string("select ") + kProductColumns + " from store1cat" +
                            std::to_string(sqlite3_column_int(categories, 0)) + "prods";
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &rows, nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW) {
      PlainProduct p;
      p.id = sqlite3_column_int(rows, 0);
      // The string copies the text because SQLite's pointer lasts only until the next step. The
      // name must not be NULL, and makeStore gives every row one.
      p.name = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
      p.resources = splitPieces(sqlite3_column_text(rows, 2));
      p.buy = splitPieces(sqlite3_column_text(rows, 3));
      p.sell = splitPieces(sqlite3_column_text(rows, 4));
      p.minVersion = sqlite3_column_double(rows, 5);
      p.maxVersion = sqlite3_column_double(rows, 6);
      // Roles are groups of a single number, so only the first field counts: '0|3|4' gives 0, 3
      // and 4.
      for (const Piece& role : splitPieces(sqlite3_column_text(rows, 7))) p.visibleTo.push_back(role.a);
      p.isNew = sqlite3_column_int(rows, 8);
      p.active = sqlite3_column_int(rows, 9);
      p.level = sqlite3_column_int(rows, 10);
      products.push_back(std::move(p));
    }
    sqlite3_finalize(rows);
  }
  sqlite3_finalize(categories);
  sqlite3_close(db);
  // The rows are freed on return, inside the caller's timed span, just as readCatalogue includes
  // freeing its object tables.
  return products.size();
}

int readCatalogue(const std::string& path) {
  KWSqliteStatus status;
  KWRef<KWSqliteDbManager> db =
      KWRef<KWSqliteDbManager>::adopt(KWSqliteDbManager::createAndOpenDbConnection(path, status));
  db->execSelectQuery<VGStore>("select " + VGObject::getQueryCols() + " from stores where _id = 1", status, nullptr,
                               nullptr);
  // The count has to be taken before the tables are freed. They are static, so without the
  // freeing, objects would outlive this call and reach the next iteration.
  const int count = VGObject::sVGAccessMap_->count();
  VGObject::freeAccessMap();
  return count;
}

void BM_CatalogueRatioToSqlite(benchmark::State& state) {
  os::testing::captureLog();
  const std::string path = makeStore(static_cast<int>(state.range(0)));
  double plain = 0, catalogue = 0;
  int objects = 0;
  // Both readers run in each iteration, so a slow spell of the machine tends to touch both sums.
  // The captured log is cleared after the second span has been added, outside both timings.
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(readPlain(path));
    plain += secondsSince(start);
    start = Clock::now();
    objects = readCatalogue(path);
    catalogue += secondsSince(start);
    os::testing::clearLog();
  }
  std::remove(path.c_str());
  state.counters["objects"] = objects;
  // This is a ratio of the summed times: 30 ms against 10 ms gives 3.
  state.counters["catalogue_x"] = catalogue / plain;
  os::testing::reset();
}
BENCHMARK(BM_CatalogueRatioToSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Arg(1000)->Arg(5000);

}  // namespace
