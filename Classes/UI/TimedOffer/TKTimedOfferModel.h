// TKSpecialOfferModel: the player's special offer, kept by the server ("special_offer", change
// set type 32): the pack and discount, when it started, its running time and the end of the
// campaign it belongs to (one offer per campaign).
#pragma once

#include <cstdint>
#include <string>

#include "Classes/UI/Common/TKOfferModel.h"

class KWMap;

class TKSpecialOfferModel : public TKOfferModel {
 public:
  TKSpecialOfferModel() = default;
  // The server form; missing or mistyped keys keep the defaults.
  explicit TKSpecialOfferModel(KWMap* map);

  // Sets the five fields and records the model in the change set.
  void updateOfferValues(int32_t lastSeenAt, int32_t masterExpireTime, int32_t duration, const std::string& bundleId,
                         int32_t discount);
  // The offer ended ten seconds ago (last seen at = now - duration - 10); recorded.
  void forceExpireOffer();
  // "cid" "1", "discount", "bundle_id", "last_seen_at", "offer_duration", "master_expire_time";
  // the caller releases it.
  KWMap* getMapR() const;
};
