// TKHarvestable: the model base of what grows on the server clock (plow patches, fruit trees): the
// start time of the current growth ("started_at") and the object's orientation, the percent of a
// growth elapsed, and their change-map and JSON forms.
#pragma once

#include <cstdint>

#include "Classes/Backend/Models/TKOrientedObject.h"

class TKHarvestable : public TKOrientedObject {
 public:
  TKHarvestable() = default;
  TKHarvestable(const std::string& clientId, GridPoint location, const std::string& storeKey,
                tk_kObjectType objectType)
      : TKOrientedObject(clientId, location, storeKey, objectType) {}

  // The base fields first (their failure fails the read), then "started_at" and "orientation",
  // each 0 when missing.
  bool populate(KWMap* map) override;
  // The base map plus "orientation" and "started_at".
  KWMap* getMapR() override;
  // The base text plus "orientation" and "started_at", left open for the subclass.
  std::string getAsJSON() override;

  // Seconds on the server clock; 0 means nothing grows. A negative time is stored as 0.
  int32_t getHarvestTime() const { return m_startTime; }
  void setHarvestTime(int32_t startTime) { m_startTime = startTime < 0 ? 0 : startTime; }
  // (server time - start time) x 100 / duration in whole numbers, held within 0 to 100; a growth
  // without duration is complete at once.
  float getPercentComplete(int32_t duration);

 protected:
  // Opens the object and writes the base and growth members.
  void writeGrowthMembers(TKModelJson& json) const;

 private:
  int32_t m_startTime = 0;
};
