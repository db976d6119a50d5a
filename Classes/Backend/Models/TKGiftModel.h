// TKGiftModel: a received gift standing on the farm as a gift box: its client id and cell, object
// type 33, one cell. Here so far: what the gift box sprite reads; the gift's contents, sender and
// its own server read are not built yet.
#pragma once

#include <string>

#include "TKObject.h"

class TKGiftModel : public TKObject {
 public:
  TKGiftModel(const std::string& clientId, GridPoint location, const std::string& storeKey)
      : TKObject(clientId, location, storeKey, kObjectTypeGiftBox) {}

  GridSize getSize() override { return makeGridSize(1, 1); }
  tk_kObjectType getObjectType() override { return kObjectTypeGiftBox; }
};
