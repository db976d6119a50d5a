// TKStorage: the model of the barn (6) or the silo (7). Here so far: the base fields; its level
// and capacity are not built yet.
#pragma once

#include <string>

#include "TKObject.h"

class TKStorage : public TKObject {
 public:
  TKStorage() = default;
  TKStorage(const std::string& clientId, GridPoint location, const std::string& storeKey, tk_kObjectType objectType)
      : TKObject(clientId, location, storeKey, objectType) {}
};
