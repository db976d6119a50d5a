// The catalogue stores the server hands out: each "store<N>.sql" of the catalogue folder is run
// into a fresh SQLite database at start-up, and the database is zipped as "<N>.sqlite", the
// archive that the client downloads as "<N>_<version>_<user type>.zip". A store's version is
// taken from its SQL text, so an edited catalogue reaches the clients at their next start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace devserver {

struct StoreArchive {
  int32_t storeId = 0;
  int32_t version = 0;
  std::string bytes;  // the zip archive
};

class StoreCatalogue {
 public:
  // False with a reason when the folder holds no store or a store's SQL or archive fails.
  // The scratch folder holds each archive while minizip writes it.
  bool build(const std::string& sqlFolder, const std::string& scratchFolder, std::string* error);

  const std::vector<StoreArchive>& stores() const { return stores_; }
  // The archive named "<id>_<version>_<user type>.zip" for a current version, or null.
  const StoreArchive* find(const std::string& fileName) const;

  // The version of a store's SQL text: a positive number from its SHA-256.
  static int32_t versionOf(const std::string& sql);

 private:
  static bool databaseBytes(const std::string& sql, std::string* bytes, std::string* error);
  static bool zipBytes(const std::string& entryName, const std::string& content, const std::string& scratchPath,
                       std::string* archive, std::string* error);

  std::vector<StoreArchive> stores_;
};

}  // namespace devserver
