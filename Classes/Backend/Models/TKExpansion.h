// TKExpansion: the model of a plot of locked land ("expansions"). Here so far: the base fields;
// its unlock state and its own keys are not built yet.
#pragma once

#include <string>

#include "TKObject.h"

class TKExpansion : public TKObject {
 public:
  TKExpansion() = default;
  TKExpansion(const std::string& clientId, GridPoint location, const std::string& storeKey, tk_kObjectType objectType)
      : TKObject(clientId, location, storeKey, objectType) {}
};
