// The catalogue stores the server hands out: each "store<N>.sql" of the catalogue folder is run
// into a fresh SQLite database at start-up, and the database is zipped as "<N>.sqlite", the
// archive that the client downloads as "<N>_<version>_<user type>.zip". A store's version is
// taken from its SQL text, so an edited catalogue reaches the clients at their next start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace devserver {

class ResourcePacks;

struct StoreArchive {
  int32_t storeId = 0;
  int32_t version = 0;
  std::string bytes;  // the zip archive
};

class StoreCatalogue {
 public:
  // False with a reason when the folder holds no store or a store's SQL or archive fails.
  // The scratch folder holds each archive while minizip writes it. With packs, each item row
  // that has resources gets their resource info, and a resource folder no row takes fails.
  bool build(const std::string& sqlFolder, const std::string& scratchFolder, std::string* error,
             ResourcePacks* packs = nullptr);

  const std::vector<StoreArchive>& stores() const { return stores_; }
  // The archive named "<id>_<version>_<user type>.zip" for a current version, or null.
  const StoreArchive* find(const std::string& fileName) const;

  // The version of a store's SQL text: a positive number from its SHA-256.
  static int32_t versionOf(const std::string& sql);

 private:
  static bool databaseBytes(const std::string& sql, ResourcePacks* packs, int32_t storeId, std::string* info,
                            std::string* bytes, std::string* error);

  std::vector<StoreArchive> stores_;
};

}  // namespace devserver
