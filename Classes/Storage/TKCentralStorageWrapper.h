// TKCentralStorageWrapper: the player's goods across the barn and the silo. Here so far: the
// stock of each good and adding to it; not built yet: the two storages with their capacities,
// consuming goods and the fly effects.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "KWObject.h"

class TKCentralStorageWrapper : public KWObject {
 public:
  static TKCentralStorageWrapper* sharedStorageWrapper();
  static void purgeSharedInstance();

  // The player's stock of the good; 0 for a good never stored.
  int32_t getCountForKey(const std::string& itemKey) const;
  // Adds the goods with no capacity check; a count below 1 adds nothing.
  void addItem(const std::string& itemKey, int32_t count);

 private:
  TKCentralStorageWrapper() = default;

  std::map<std::string, int32_t> m_stock;
};
