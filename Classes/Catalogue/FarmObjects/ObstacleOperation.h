// The tool item that clears an obstacle or a withered tree, named by its three catalogue ids.
#pragma once

#include "TKVGItemIds.h"

class ObstacleOperation : public TKVGItemIds {
 public:
  using TKVGItemIds::TKVGItemIds;
};
