// TKHarvestable: the model base of what grows on the server clock (plow patches, fruit trees): the
// start time of the current growth ("started_at") and the object's orientation, and the percent
// of a growth elapsed. Not built yet: its change map and JSON form.
#pragma once

#include <cstdint>

#include "TKObject.h"

class TKHarvestable : public TKObject {
 public:
  TKHarvestable() = default;
  TKHarvestable(const std::string& clientId, GridPoint location, const std::string& storeKey,
                tk_kObjectType objectType)
      : TKObject(clientId, location, storeKey, objectType) {}

  // The base fields first (their failure fails the read), then "started_at" and "orientation",
  // each 0 when missing.
  bool populate(KWMap* map) override;
  tk_kObjectOrientation getOrientation() override { return m_orientation; }
  void setOrientation(tk_kObjectOrientation orientation) override { m_orientation = orientation; }

  // Seconds on the server clock; 0 means nothing grows. A negative time is stored as 0.
  int32_t getHarvestTime() const { return m_startTime; }
  void setHarvestTime(int32_t startTime) { m_startTime = startTime < 0 ? 0 : startTime; }
  // (server time - start time) x 100 / duration in whole numbers, held within 0 to 100; a
  // duration below 1 second counts as 1.
  float getPercentComplete(int32_t duration);

 private:
  int32_t m_startTime = 0;
  tk_kObjectOrientation m_orientation = kObjectOrientation0;
};
