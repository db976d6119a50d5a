// kGStorageType: the storage building that keeps a good, as the catalogue's "storage_type_" and
// the storage popups number them.
#pragma once

enum kGStorageType : int {
  kGStorageTypeBarn = 1,
  kGStorageTypeSilo = 2,
};
