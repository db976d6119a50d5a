// TKWalkModel: the base model of anything that walks on the farm drawn by a walking character
// (the visitors' models derive from it). It adds nothing to the farm object base model.
#pragma once

#include <string>

#include "TKObject.h"

class TKWalkModel : public TKObject {
 public:
  TKWalkModel() = default;
  TKWalkModel(const std::string& clientId, const std::string& storeKey, GridPoint location, tk_kObjectType objectType)
      : TKObject(clientId, location, storeKey, objectType) {}
};
