// TKMysteryOfferModel: the player's running mystery offer: its discount, duration and the end of
// its event, and when the player first got it ("last_seen_at", kept in the engine's user defaults
// on this device).
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

class TKMysteryOfferModel : public KWObject {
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
