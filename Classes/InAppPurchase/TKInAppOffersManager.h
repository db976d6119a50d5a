// TKInAppOffersManager: the time-limited sale and bonus offers on the currency packs, as the
// configuration reply's "InAppOfferConfig" sends them, on the server clock. Here so far it keeps
// the offer window and the per-pack offers and tells the time left; answering the offer of one
// pack is not done yet.
#pragma once

#include <cstdint>

#include "KWObject.h"

class KWMap;

class TKInAppOffersManager : public KWObject {
 public:
  // Made on first use with no offer.
  static TKInAppOffersManager* sharedInstance();
  // Drops the shared instance; the next call makes a fresh one (see TKSingletons).
  static void purgeSharedInstance();

  // "start_time", "end_time" (0 when missing) and "offer_data" (none when missing); an absent or
  // empty configuration changes nothing.
  void populate(KWMap* config);
  // Seconds until the offer ends, 0 once it has.
  int32_t getInAppOffersRemainingTime() const;

  int32_t getOfferStartTime() const { return m_offerStartTime; }
  int32_t getOfferEndTime() const { return m_offerEndTime; }
  // Pack item key to its offer map, or null. Lent.
  KWMap* getOfferData() const { return m_offerData; }

 private:
  TKInAppOffersManager() = default;
  ~TKInAppOffersManager() override;

  int32_t m_offerEndTime = 0;
  int32_t m_offerStartTime = 0;
  KWMap* m_offerData = nullptr;  // retained
};
