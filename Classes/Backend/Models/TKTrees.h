// TKTrees: the model of a fruit tree: the harvests taken ("harvest_count") and the revivals by
// friends ("revive_count"), each revival allowing one more harvest, and the tree's state. Here so
// far: what the farm registry asks (the state) and the server read; not built yet: the fruit
// collection, removal, picture path, change map and JSON form.
#pragma once

#include <cstdint>
#include <string>

#include "TKHarvestable.h"

class TKVGTreeProduct;

class TKTrees : public TKHarvestable {
 public:
  // getState values.
  static constexpr int kStateWithered = 0;
  static constexpr int kStateGrowing = 1;
  static constexpr int kStateReady = 2;

  TKTrees() = default;
  // A bought tree: no harvest, no revival, start time 0, orientation 0.
  TKTrees(const std::string& clientId, GridPoint location, const std::string& storeKey, tk_kObjectType objectType)
      : TKHarvestable(clientId, location, storeKey, objectType) {}

  // The growth fields first (their failure fails the read), then "harvest_count" and
  // "revive_count", each 0 when missing.
  bool populate(KWMap* map) override;

  // Withered once the harvests reach the catalogue's harvest frequency plus the revivals; else
  // growing below 100 percent of the growing time; else ready. A tree without its catalogue row
  // has neither frequency nor growing time.
  int getState();
  float getPercentComplete();
  uint16_t getCurrentHarvestCount() const { return m_harvestCount; }
  int32_t getReviveCount() const { return m_reviveCount; }
  void setReviveCount(int32_t count) { m_reviveCount = count; }
  // The tree's catalogue row (lent), or null.
  TKVGTreeProduct* getMetaModel() const;

 private:
  uint16_t m_harvestCount = 0;
  int32_t m_reviveCount = 0;
};
