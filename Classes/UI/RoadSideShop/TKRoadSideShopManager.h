// TKRoadSideShopManager: the roadside stall's sale slots; one per farm.
// Not built yet: the slot models, the slots' items request (only counted), the stall's sprite and
// its blink icon.
#pragma once

#include "platform/engine/Ref.h"

class TKRoadSideShopManager : public engine::Ref {
 public:
  TKRoadSideShopManager() = default;

  // Rebuilds the shop slots from the stall's model.
  void loadAvaliableSoltsFromModel() { ++m_slotRebuilds; }
  // Requests the slots' items from the server.
  void getShopSlotItemsFromServer() { ++m_itemRequests; }

  int getSlotRebuildCount() const { return m_slotRebuilds; }
  int getItemRequestCount() const { return m_itemRequests; }

 private:
  int m_slotRebuilds = 0;
  int m_itemRequests = 0;
};
