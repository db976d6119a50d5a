// TKStorageBaseManager: the goods of one kind of storage building (the barn or the silo), filed
// by storage id and item key. A record whose count falls to 0 stays with its client id; every
// list skips such records. Counts stay within 16 bits: an addition that would pass 65535 is
// refused. Every change of goods is recorded in the delta, loading is not.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"

class KWArray;
class TKStorageItemModel;
class TKUIObject;

class TKStorageBaseManager : public engine::Ref {
 public:
  // The building records this manager serves (lent); none here.
  virtual KWArray* getStorageObjects();
  // The placed sprite of the first building, or none.
  TKUIObject* getUIObject();
  // Capacity of the first building minus the goods filed under its client id; 0 without one.
  int getAvailableStorageCount();

  // Adds count units of the good under the storage id (a new record with a fresh client id when
  // none is held), records the delta. False and no change for a count below 1 or a total that
  // would pass 65535.
  bool addItem(const std::string& key, int count, const std::string& storageId);
  // Merges a loaded record without recording a delta: its count joins a held record of the same
  // place, else the record itself is kept. False and no change when the total would pass 65535.
  bool addObject(TKStorageItemModel* record);
  // Loads server maps in order; false at the first that is malformed or cannot be merged (the
  // records before it stay).
  bool loadFromServer(KWArray* entries);
  // Forgets the goods of every storage id.
  void emptyStorage();
  // Takes count units from one storage id; false and no change when fewer are held or the
  // count is below 1.
  bool deleteObject(const std::string& storageId, const std::string& key, int count);
  // Takes count units from the first building that holds at least that many; never from two.
  bool consumeItemForKey(const std::string& key, int count);
  // Records the record in the delta as a barn (14) or silo (13) good, as its catalogue row's
  // storage type says; nothing for another type or a key without a row.
  void persistData(TKStorageItemModel* record, const std::string& key);

  // The goods of one storage id by item key (lent), or none.
  KWMap* getMapforStorageId(const std::string& storageId) const;
  int getCountForStorageKey(const std::string& storageId, const std::string& key) const;
  // The count in the first building that holds a positive count, else 0.
  int getCountForKey(const std::string& key);
  KWMap* getStorageMap() const { return m_storageMap.get(); }
  int getConsumedSlotsCount(const std::string& storageId) const;
  // New arrays owned by the caller: the records with a count above 0 in key order, and their
  // analytics maps.
  KWArray* getAllStorageItemsForStorageIdR(const std::string& storageId) const;
  KWArray* getAllStorageItemsLogMapForStorageIdR(const std::string& storageId) const;
  // The number of records held across every storage id, count-0 records included.
  int getStoredCount() const;

 protected:
  TKStorageBaseManager();
  ~TKStorageBaseManager() override;

 private:
  TKStorageItemModel* recordFor(const std::string& storageId, const std::string& key) const;
  KWMap* mapCreatedFor(const std::string& storageId);

  KWRef<KWMap> m_storageMap;
};
