// TKOperationFactory: builds the operation icon that fits the main controller's selected farm
// object, for one item the attribute window offers.
#pragma once

#include <string>

#include "platform/engine/Types.h"

class TKOperation;

class TKOperationFactory {
 public:
  // A new icon (one reference, owned by the caller) at its slot, with its key and stock, greyed
  // when the player's level has not reached the item's; null without a selected object or for
  // an object kind that offers no operations.
  static TKOperation* createObjectR(const std::string& key, const std::string& imagePath, const engine::Point& point);
};
