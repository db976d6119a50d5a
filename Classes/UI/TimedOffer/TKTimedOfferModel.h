// TKSpecialOfferModel: the player's special offer, kept by the server ("special_offer", change
// set type 32): the pack and discount, when it started, its running time and the end of the
// campaign it belongs to (one offer per campaign).
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

class TKSpecialOfferModel : public KWObject {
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

  int32_t getDiscount() const { return m_discount; }
  const std::string& getBundleId() const { return m_bundleId; }
  int32_t getOfferDuration() const { return m_offerDuration; }
  int32_t getLastSeenAt() const { return m_lastSeenAt; }
  int32_t getMasterExpireTime() const { return m_masterExpireTime; }

 private:
  int32_t m_discount = 0;
  std::string m_bundleId;
  int32_t m_offerDuration = 0;
  int32_t m_lastSeenAt = 0;
  int32_t m_masterExpireTime = 0;
};
