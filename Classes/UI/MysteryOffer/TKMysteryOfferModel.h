// TKMysteryOfferModel: the player's running mystery offer: its discount, duration and the end of
// its event, and when the player first got it ("last_seen_at", kept in the engine's user defaults
// on this device).
#pragma once

#include <cstdint>
#include <string>

#include "Classes/UI/Common/TKOfferModel.h"

class KWMap;

class TKMysteryOfferModel : public TKOfferModel {
 public:
  static constexpr const char* kLastSeenAtKey = "last_seen_at";

  TKMysteryOfferModel() = default;
  // From the event map, with last seen at from the user defaults.
  explicit TKMysteryOfferModel(KWMap* event);

  // Sets the four fields and stores the new last seen at in the user defaults.
  void updateOfferValues(int32_t lastSeenAt, int32_t masterExpireTime, int32_t duration, int32_t discount);
  // Stores 0 as last seen at; no model changes.
  static void resetLastseenTime();
  // "cid" "1", "discount", "bundle_id", "offer_duration", "master_expire_time"; the caller releases it.
  KWMap* getMapR() const;
};
