// TKHabitant: the model of an animal pen ("habitats"). Here so far: the base fields; its feeding
// state and its own keys are not built yet.
#pragma once

#include <string>

#include "TKObject.h"

class TKHabitant : public TKObject {
 public:
  TKHabitant() = default;
  TKHabitant(const std::string& clientId, GridPoint location, const std::string& storeKey, tk_kObjectType objectType)
      : TKObject(clientId, location, storeKey, objectType) {}
};
