// TKTrainOrdersHelpModel: the help record of one train order (its client id is the order id).
// Not built yet: the data maps of the help requests (ask, withdraw, help a neighbour, gift).
#pragma once

#include "Classes/Social/TKHelpModel.h"

class TKTrainOrdersHelpModel : public TKHelpModel {
 public:
  // The record's own object type, apart from the farm kinds.
  static constexpr int kObjectType = 37;

  TKTrainOrdersHelpModel() = default;

  virtual int getObjectType() { return kObjectType; }
};
