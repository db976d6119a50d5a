// TKTrees: the model of a fruit tree: the harvests taken ("harvest_count") and the revivals by
// friends ("revive_count"), each revival allowing one more harvest; the tree's state, the fruit
// collection, the removal of a withered tree, the picture path and the written forms.
#pragma once

#include <cstdint>
#include <string>

#include "TKHarvestable.h"
#include "platform/engine/Types.h"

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
  // The growth map plus "harvest_count" and "revive_count".
  KWMap* getMapR() override;
  // The growth text plus "harvest_count", closed; the revive count is not part of it.
  std::string getAsJSON() override;
  // The item's thumbnail path, kept after the first call; the orientation is not used.
  engine::String* getImagesPath(tk_kObjectOrientation orientation) override;
  // The same path as a plain text.
  std::string getImagePath(tk_kObjectOrientation orientation) override;

  // Withered once the harvests reach the catalogue's harvest frequency plus the revivals; else
  // growing below 100 percent of the growing time; else ready. A tree without its catalogue row
  // has neither frequency nor growing time.
  int getState();
  float getPercentComplete();
  // Start time plus growing time minus the server time; negative once ready.
  int32_t getRemainingTime();
  // One harvest: the fruit goes to storage (flying from the point); when storage takes it the
  // growth restarts, the growing experience is booked and the harvest counted. False when storage
  // refused it, nothing changed then.
  bool collectFruits(const engine::Point& point);
  // Books the experience of the tool that cleared the withered tree and files the tree's removal.
  bool removeWitheredTree(const engine::Point& point);
  uint16_t getCurrentHarvestCount() const { return m_harvestCount; }
  int32_t getReviveCount() const { return m_reviveCount; }
  void setReviveCount(int32_t count) { m_reviveCount = count; }
  // The tree's catalogue row (lent), or null.
  TKVGTreeProduct* getMetaModel() const;

 private:
  uint16_t m_harvestCount = 0;
  int32_t m_reviveCount = 0;
};
