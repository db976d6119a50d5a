// TKRoadsideShop: the model of the roadside stall ("shop"). Here so far: the base fields; its
// slots and orientation are not built yet.
#pragma once

#include <string>

#include "TKObject.h"

class TKRoadsideShop : public TKObject {
 public:
  TKRoadsideShop() = default;
  TKRoadsideShop(const std::string& clientId, GridPoint location, const std::string& storeKey, tk_kObjectType objectType)
      : TKObject(clientId, location, storeKey, objectType) {}
};
