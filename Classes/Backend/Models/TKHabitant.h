// TKHabitant: the model of an animal pen ("habitats"). Here so far: the base fields and the
// animal count, which stays 0 until the pen's animals are read; its animals, feeding state and
// its own keys are not built yet.
#pragma once

#include <string>

#include "TKObject.h"

class TKHabitant : public TKObject {
 public:
  TKHabitant() = default;
  TKHabitant(const std::string& clientId, GridPoint location, const std::string& storeKey, tk_kObjectType objectType)
      : TKObject(clientId, location, storeKey, objectType) {}

  virtual int getAnimalCount() const { return 0; }
};
