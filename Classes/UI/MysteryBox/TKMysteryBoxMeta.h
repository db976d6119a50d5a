// TKMysteryBoxMeta: the mystery box configuration from the server: the level boxes start at, the
// chance of a free box after opened boxes, the reward table by item key, the four delay ranges
// (after a box was opened or dismissed, on the own farm or a neighbour's), the road cells to
// leave free and the window of the timed discount. It computes the draws over that table: the
// delay, the rewards open to a level with their weights, a reward's count and its unlock price.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKMysteryBoxTypes.h"

class KWMap;

class TKMysteryBoxMeta : public KWObject {
 public:
  // Reads the configuration map; with none every field stays empty and the meta is invalid.
  explicit TKMysteryBoxMeta(KWMap* map);

  // The reward table and all four delay ranges are present.
  bool isValidMeta() const;
  int32_t getUnlockLevel() const { return m_unlockLevel; }
  float getBaseProbability() const { return m_baseProbability; }
  KWMap* getRestrictedPoints() const { return m_restrictedPoints.get(); }

  // The reward's "unlock_cost" (0 for a key not in the table), discounted while the mystery offer
  // is live.
  int32_t getUnlockCostForKey(const std::string& key) const;
  // The reward's "quantity"; for coins the level times "base_amount" times a factor drawn between
  // "random_min" and "random_max". 0 for a key not in the table.
  int32_t getItemCountForKey(const std::string& key, int32_t level) const;
  // Seconds drawn from the range the interaction selects, both ends included.
  int32_t getSpawnDuration(kMysteryBoxInteraction interaction) const;
  // A new map (the caller releases it) of the rewards open at the level, key to weight, and the
  // weights' sum. Keys that name no currency and no catalogue item, and negative weights, are
  // left out.
  KWMap* getProbabilityMapWithSumR(int32_t level, double& sum) const;

  bool isMysteryOfferEventON() const { return static_cast<bool>(m_offerEvent); }
  KWMap* getMysteryOfferEvent() const { return m_offerEvent.get(); }
  uint32_t getMysteryOfferStartTime() const { return offerValue("start_time"); }
  uint32_t getMysteryOfferEndTime() const { return offerValue("end_time"); }
  uint32_t getMysteryOfferDuration() const { return offerValue("duration"); }
  uint32_t getMysteryOfferDiscount() const { return offerValue("discount_percent"); }

 private:
  KWMap* rewardFor(const std::string& key) const;
  uint32_t offerValue(const char* key) const;
  static bool isDrawableKey(const std::string& key);

  int32_t m_unlockLevel = 1;
  float m_baseProbability = 0;
  KWRef<KWMap> m_restrictedPoints;
  KWRef<KWMap> m_rewards;
  KWRef<KWMap> m_ownFarmOpenDelay;
  KWRef<KWMap> m_ownFarmDismissDelay;
  KWRef<KWMap> m_neighbourFarmOpenDelay;
  KWRef<KWMap> m_neighbourFarmDismissDelay;
  KWRef<KWMap> m_offerEvent;
};
