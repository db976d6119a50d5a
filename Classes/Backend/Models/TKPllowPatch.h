// TKPllowPatch: the model of a plow patch: the key of the crop on it ("crop_id"), whether a crop
// is planted, and a scratch distance by which the farm sorts patches; its server read, change map
// and JSON form.
#pragma once

#include <cstdint>
#include <string>

#include "TKHarvestable.h"

class TKVGCropProduct;

enum tk_kPatchState {
  kPatchStateEmpty = 0,
  kPatchStatePlanted = 1,
};

class TKPllowPatch : public TKHarvestable {
 public:
  TKPllowPatch() = default;
  // A bought patch: empty, no crop, distance 0, start time 0, orientation 0.
  TKPllowPatch(const std::string& clientId, GridPoint location, const std::string& storeKey,
               tk_kObjectType objectType)
      : TKHarvestable(clientId, location, storeKey, objectType) {}

  // The growth fields first (their failure fails the read), then "crop_id", empty when missing.
  bool populate(KWMap* map) override;
  // The growth map plus "crop_id".
  KWMap* getMapR() override;
  // The growth text plus "crop_id", closed.
  std::string getAsJSON() override;
  std::string getImagePath(tk_kObjectOrientation) override { return getRowPicturePath(); }
  // True when the other patch's distance is at least this one's (ascending by distance).
  bool compare(const KWObject* other, bool caseSensitive, bool descending) const override;

  tk_kPatchState getCurrentstate() const { return m_state; }
  void setCurrentState(tk_kPatchState state) { m_state = state; }
  std::string getCropKey() const { return m_cropKey; }
  void setCropKey(const std::string& cropKey) { m_cropKey = cropKey; }
  // The crop's catalogue row (lent), or null.
  TKVGCropProduct* getCropProduct() const;
  // Percent of the crop's processing time elapsed; a patch without a crop row, or a crop without
  // processing time, counts as grown.
  float getPercentComplete();
  bool isFullyGrown() { return getPercentComplete() >= 100; }

  // Stores the larger of the differences in x and in y between the patch's cell and the point.
  void updateDistance(GridPoint point);
  int32_t getDistance() const { return m_distance; }

 private:
  std::string m_cropKey;
  tk_kPatchState m_state = kPatchStateEmpty;
  int32_t m_distance = 0;
};
