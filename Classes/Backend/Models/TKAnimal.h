// TKAnimal: the model of an animal in a pen. Here so far: the base fields; its pen, feeding and
// production state are not built yet.
#pragma once

#include <string>

#include "TKObject.h"

class TKAnimal : public TKObject {
 public:
  TKAnimal() = default;
  TKAnimal(const std::string& clientId, GridPoint location, const std::string& storeKey, tk_kObjectType objectType)
      : TKObject(clientId, location, storeKey, objectType) {}
};
