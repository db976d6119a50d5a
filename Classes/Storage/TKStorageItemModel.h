// TKStorageItemModel: one stored good in the barn or the silo: client id, item key, the storage
// id of its building ("3" barn, "2" silo) and a 16-bit count.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

class TKStorageItemModel : public KWObject {
 public:
  // Empty strings and count 0, filled by populate.
  TKStorageItemModel() = default;
  // A new record with a fresh client id from the game state.
  TKStorageItemModel(const std::string& metaId, uint16_t count, const std::string& storageId);
  TKStorageItemModel(const std::string& metaId, uint16_t count, const std::string& storageId,
                     const std::string& clientId);

  // Reads "cid", "meta_id", "storage_id" and "count"; false when a text is empty or the count is
  // missing, negative or above 65535.
  bool populate(KWMap* map);

  std::string getClientId() const { return m_clientId; }
  std::string getMetaId() const { return m_metaId; }
  std::string getStorageId() const { return m_storageId; }
  int getCount() const { return m_count; }
  void setCount(uint16_t count) { m_count = count; }

  // New maps owned by the caller: the change map ("cid", "meta_id", "storage_id", "count") and
  // the analytics map ("meta_id", "count").
  KWMap* getMapR() const;
  KWMap* getLogMapR() const;
  // {"cid":"...","meta_id":"...","count":n,"storage_id":"..."}
  virtual std::string getAsJSON() const;

 private:
  uint16_t m_count = 0;
  std::string m_metaId;
  std::string m_clientId;
  std::string m_storageId;
};
