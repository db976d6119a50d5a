// Base of every catalogue object read from a store database: id, localised name and resources,
// and the global access map in which every object is found by its key ("1_4_12").
#pragma once

#include <rapidjson/fwd.h>

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbObject.h"

class KWMap;
class KWMapI;

class VGObject : public KWSqliteDbObject {
 public:
  VGObject() = default;
  ~VGObject() override;

  std::string toStr() const override;
  // Reads the base columns 0 to 2 (id, name, resource info); writes nothing into the status.
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;
  // Copies the node's "id" and "name".
  virtual void populate(const rapidjson::Value& node);
  virtual std::string toJson();
  virtual std::string getName() const;
  virtual std::string getPath() const;
  virtual std::string getKey() const;
  // A file inside the object's resource folder whose presence shows the resource is unpacked.
  virtual std::string getResourceCheckPath(int16_t resourceIndex) const;
  // The object's downloaded pack folder: the resources path, the object's path and its kind-2
  // check path. Built at the first call and kept with the object until it is read again or the
  // resources path changes.
  const std::string& getPackFolder() const;
  // The object's picture: VGLoadUtil::getResourcePath of its kind-1 check file, kept with the
  // object until the found copies are forgotten.
  std::string getPicturePath() const;

  int32_t getID() const { return m_id; }
  KWMapI* getResourcesMap() const { return m_resources; }
  bool isResourceLocal(int16_t resourceIndex) const;       // false without that resource
  int32_t getResourceVersion(int16_t resourceIndex) const;    // -1 without it
  int32_t getResourceExtension(int16_t resourceIndex) const;  // 1 without it

  // The columns every select of the catalogue starts with, in reading order.
  static std::string getQueryCols();
  static int getQueryColCount() { return 3; }

  static VGObject* getObjectForKey(const std::string& key);
  static VGObject* getCategory(int32_t storeId, int32_t categoryId);
  // Both look up the item key and neither checks the kind of object found.
  static VGObject* getItem(int32_t storeId, int32_t categoryId, int32_t itemId);
  static VGObject* getProduct(int32_t storeId, int32_t categoryId, int32_t itemId);
  // Empties the access map and the stores map.
  static void freeAccessMap();
  // Changes whenever a key of the access map may come to give another object (a filing, an
  // emptying), so a holder of a looked-up object knows when to look it up again.
  static uint64_t getAccessMapGeneration();

  // Object key to object, and store id to store; both retain what they hold.
  static KWMap* const sVGAccessMap_;
  static KWMapI* const sVGStoresMap_;

 protected:
  // Files the object in the access map under its key. While a store is being read the filings
  // wait and go in at once when the read ends or at the next lookup, so a large catalogue is not
  // inserted key by key out of order.
  void registerInAccessMap();

  // Holds back the filings for its lifetime (scopes nest).
  class AccessMapBatch {
   public:
    AccessMapBatch();
    ~AccessMapBatch();
    AccessMapBatch(const AccessMapBatch&) = delete;
    AccessMapBatch& operator=(const AccessMapBatch&) = delete;
  };
  // Files the waiting objects.
  static void flushAccessMap();

  int32_t m_id = 0;
  std::string m_name;
  KWMapI* m_resources = nullptr;

 private:
  mutable std::string m_packFolder;
  mutable size_t m_packFolderBase = 0;  // the length of the resources path it begins with
  mutable std::string m_picturePath;
  mutable uint64_t m_pictureGeneration = 0;  // of the found copies it was looked up in; 0: never
};
