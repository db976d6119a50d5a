// TKOfferModel: the values every running offer has (its pack, discount, start, running time and
// the end of the campaign or event it belongs to) and the map form both offers write.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

class TKOfferModel : public KWObject {
 public:
  int32_t getDiscount() const { return m_discount; }
  const std::string& getBundleId() const { return m_bundleId; }
  int32_t getOfferDuration() const { return m_offerDuration; }
  int32_t getLastSeenAt() const { return m_lastSeenAt; }
  int32_t getMasterExpireTime() const { return m_masterExpireTime; }

 protected:
  TKOfferModel() = default;

  // "cid" "1", "discount", "bundle_id", then "last_seen_at" when asked, "offer_duration" and
  // "master_expire_time"; the caller releases it.
  KWMap* newOfferMapR(bool withLastSeenAt) const;

  int32_t m_discount = 0;
  std::string m_bundleId;
  int32_t m_offerDuration = 0;
  int32_t m_lastSeenAt = 0;
  int32_t m_masterExpireTime = 0;
};
