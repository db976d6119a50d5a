// TKInAppOffersManager: the time-limited sale and bonus offers on the currency packs, as the
// configuration reply's "InAppOfferConfig" sends them. The window [start, end) is read on the
// server clock at every call, so an offer starts and ends without any event.
#pragma once

#include <cstdint>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class KWMap;
class TKInAppOfferModel;
class TKVGInAppItem;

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
  // A new model (the caller releases it) with the pack's offer now; type 0 outside the window,
  // for a pack without an entry, for no pack, and for a sale whose rate has no sale product.
  TKInAppOfferModel* getOfferDataForInAppItemR(const TKVGInAppItem* item) const;

  int32_t getOfferStartTime() const { return m_offerStartTime; }
  int32_t getOfferEndTime() const { return m_offerEndTime; }
  // Pack item key to its offer map, or null. Lent.
  KWMap* getOfferData() const { return m_offerData.get(); }

 private:
  TKInAppOffersManager() = default;
  ~TKInAppOffersManager() override;

  int32_t m_offerEndTime = 0;
  int32_t m_offerStartTime = 0;
  KWRef<KWMap> m_offerData;
};
