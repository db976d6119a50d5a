// The catalogue's downloadable resources, built at start from the resources folder as the
// stores are built from SQL. A folder whose path is a catalogue item's path ("1/4/1": store,
// category, item) holds that item's resources:
//   1.png   the object's picture (resource 1), served as "1_<version>.png";
//   2/      its pack (resource 2), zipped with its files and folders, served as "2_<version>.zip";
//   2.zip   a pack archived already, served as it is.
// Each resource's version is a positive number from the SHA-256 of its served bytes, so a changed
// file gets a new version and an unchanged one keeps its own. The object's catalogue row gets
// "_resource_info" entries "<index>,<version>,0,<extension>,<sha-256 hex>"; a folder that names
// no row stops the server. Files are served under the storage path's "assets/virtual_goods/".
// The game fetches a pack again only for a higher version, so against the versions of earlier
// runs a changed resource whose number came out lower is served above its last version.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct sqlite3;

namespace devserver {

class PlayerStore;

struct ServedResource {
  int16_t index = 0;
  int32_t version = 0;
  int32_t extension = 0;  // 1 a picture, 2 a zip pack
  std::string digest;     // SHA-256 of the bytes, hex
  std::string fileName;   // "1_<version>.png" or "2_<version>.zip"
};

class ResourcePacks {
 public:
  static constexpr int32_t kPicture = 1;
  static constexpr int32_t kZipPack = 2;

  // False with a reason when the folder cannot be read, holds a folder that is no item's path,
  // or a pack cannot be built. An empty folder path means no resources.
  bool build(const std::string& folder, const std::string& scratchFolder, std::string* error);

  // Writes the resource info of every object of the store into its row; false with a reason
  // when a folder names no row. info gets a line per row, for the store's version.
  bool fillCatalogue(sqlite3* db, int32_t storeId, std::string* info, std::string* error);
  // Keeps each resource's version from going back against those the store kept from earlier
  // runs: an unchanged resource keeps the version it was served with, a changed one whose number
  // is not above its last gets its last version + 1; the store then holds the versions served
  // now. Runs between build and fillCatalogue.
  bool keepVersionsRising(PlayerStore* store, std::string* error);
  // Object paths that no store's row took, once every store was filled.
  std::vector<std::string> unclaimedPaths() const;

  // The bytes served under "<object path>/<file name>", or null.
  const std::string* find(const std::string& relativePath) const;
  const std::map<std::string, std::vector<ServedResource>>& objects() const { return objects_; }
  static std::string resourceInfo(const std::vector<ServedResource>& resources);

  // For tests of damage on the way: serve other bytes under a listed name, or stop serving it.
  void serveInstead(const std::string& relativePath, const std::string& bytes);
  void withdraw(const std::string& relativePath);

 private:
  bool addObject(const std::string& folder, const std::string& objectPath, const std::string& scratch,
                 std::string* error);
  void add(const std::string& objectPath, int16_t index, int32_t extension, std::string bytes);

  std::map<std::string, std::vector<ServedResource>> objects_;  // by object path
  std::map<std::string, std::string> served_;                  // "<path>/<file>" to bytes
  std::set<std::string> claimed_;
};

}  // namespace devserver
