// TKMaker: the model of a production building ("makers"). Here so far: the base fields; its slots,
// construction and production state and its own keys are not built yet.
#pragma once

#include <string>

#include "TKObject.h"

class TKMaker : public TKObject {
 public:
  TKMaker() = default;
  TKMaker(const std::string& clientId, GridPoint location, const std::string& storeKey, tk_kObjectType objectType)
      : TKObject(clientId, location, storeKey, objectType) {}
};
