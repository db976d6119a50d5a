// TKMysteryBoxMeta: reading the configuration and the draws over its reward table.
#include "TKMysteryBoxMeta.h"

#include <cmath>
#include <limits>

#include "Classes/Common/TKItemKeys.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/MysteryOffer/TKMysteryOfferManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWFloat.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace {

// Reads the server's configuration map into fields once, in the constructor, and serves later
// queries from them. Prices, counts and weights come from the reward table, delays from one of
// four ranges. Nested maps are held by reference through mapIn; a missing one leaves an empty
// reference, which the lookups turn into 0, null or an empty map. Delays and coin counts are drawn
// anew on each call, so a caller that needs a stable value must keep the result.
KWRef<KWMap> mapIn(KWMap* map, const char* key) {
  return KWRef<KWMap>::retain(map ? asKWMap(map->getValueForKey(key)) : nullptr);
}

// A float from data as a whole number toward zero, kept inside 32 bits.
int32_t truncated(double value) {
  // Casting NaN or an out-of-range double to int32_t is undefined in C++, so those values are
  // handled before the cast. Within the range the fraction is dropped: 5.9 gives 5 and -5.9 gives
  // -5.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

TKMysteryBoxMeta::TKMysteryBoxMeta(KWMap* map) {
  if (!map) return;
  m_unlockLevel = map->getIntValueForKey("feature_unlock_level", 1);
  m_baseProbability = map->getFloatValueForKey("base_probability", 0);
  m_restrictedPoints = mapIn(map, "restricted_points");
  m_rewards = mapIn(map, "probabilities");
  // The enclosing section is held only for this block; the two delay maps get references of their
  // own in the fields.
  if (KWRef<KWMap> own = mapIn(map, "own_farm")) {
    m_ownFarmOpenDelay = mapIn(own.get(), "spawn_time_open");
    m_ownFarmDismissDelay = mapIn(own.get(), "spawn_time_close");
  }
  if (KWRef<KWMap> neighbour = mapIn(map, "neighbour_farm")) {
    m_neighbourFarmOpenDelay = mapIn(neighbour.get(), "spawn_time_open");
    m_neighbourFarmDismissDelay = mapIn(neighbour.get(), "spawn_time_close");
  }
  m_offerEvent = mapIn(map, "mysteryOfferEvent");
}

// The restricted points and the offer event are optional and do not count here. Without the four
// ranges getSpawnDuration would draw from 0 to 0.
bool TKMysteryBoxMeta::isValidMeta() const {
  return m_rewards && m_ownFarmOpenDelay && m_ownFarmDismissDelay && m_neighbourFarmOpenDelay &&
         m_neighbourFarmDismissDelay;
}

KWMap* TKMysteryBoxMeta::rewardFor(const std::string& key) const {
  return m_rewards ? asKWMap(m_rewards->getValueForKey(key)) : nullptr;
}

uint32_t TKMysteryBoxMeta::offerValue(const char* key) const {
  return m_offerEvent ? m_offerEvent->getUIntValueForKey(key, 0) : 0;
}

bool TKMysteryBoxMeta::isDrawableKey(const std::string& key) {
  return key == TKItemKey::kGems || key == TKItemKey::kCoins || VGObject::getObjectForKey(key) != nullptr;
}

int32_t TKMysteryBoxMeta::getUnlockCostForKey(const std::string& key) const {
  KWMap* reward = rewardFor(key);
  int32_t price = reward ? reward->getIntValueForKey("unlock_cost", 0) : 0;
  // Raised to 0 before the discount, so that getNewDiscountedPrice is not handed a negative price.
  if (price < 0) {
    KWLog::log("\n LOG: TKMysteryBoxMeta:: unlock cost %d of %s read as 0", price, key.c_str());
    price = 0;
  }
  TKGameState* state = TKGameState::existingGameState();
  TKMysteryOfferManager* offer = state ? state->getMysteryOfferManager() : nullptr;
  if (offer && offer->isOfferLive()) price = offer->getNewDiscountedPrice(price);
  return price;
}

int32_t TKMysteryBoxMeta::getItemCountForKey(const std::string& key, int32_t level) const {
  KWMap* reward = rewardFor(key);
  if (!reward) return 0;
  // Coins keep a map under "quantity", while the other keys keep a plain number there that does
  // not depend on the level.
  if (key != TKItemKey::kCoins) return reward->getIntValueForKey("quantity", 0);
  KWMap* quantity = asKWMap(reward->getValueForKey("quantity"));
  if (!quantity) return 0;
  const float factor = TKUtil::getRandomNumberInRange(quantity->getFloatValueForKey("random_min", 0),
                                                      quantity->getFloatValueForKey("random_max", 0));
  // Widened to 64 bits before multiplying, so that a high level times a large base amount cannot
  // overflow. At level 10 with a base_amount of 20 and a drawn factor of 1.5, base is 200 and the
  // count 300.
  const int64_t base = static_cast<int64_t>(level) * quantity->getIntValueForKey("base_amount", 0);
  return truncated(static_cast<double>(static_cast<float>(base) * factor));
}

int32_t TKMysteryBoxMeta::getSpawnDuration(kMysteryBoxInteraction interaction) const {
  KWMap* range = nullptr;
  switch (interaction) {
    case kMysteryBoxInteractionOpenedOwnFarm:
    // The first box has no range of its own and waits as long as a box that follows an opened one
    // on the own farm.
    case kMysteryBoxInteractionFirstBox:
      range = m_ownFarmOpenDelay.get();
      break;
    case kMysteryBoxInteractionDismissedOwnFarm:
      range = m_ownFarmDismissDelay.get();
      break;
    case kMysteryBoxInteractionOpenedNeighbourFarm:
      range = m_neighbourFarmOpenDelay.get();
      break;
    case kMysteryBoxInteractionDismissedNeighbourFarm:
      range = m_neighbourFarmDismissDelay.get();
      break;
  }
  const int32_t minimum = range ? range->getIntValueForKey("min_value", 0) : 0;
  const int32_t maximum = range ? range->getIntValueForKey("max_value", 0) : 0;
  return TKUtil::getRandomNumberInRange(minimum, maximum, 0);
}

// The map and the sum describe the same rewards, because sum grows only when a key is added. With
// open weights 2 and 3 and a weight of 5 still closed by its level, the map has two keys and sum
// is 5.
KWMap* TKMysteryBoxMeta::getProbabilityMapWithSumR(int32_t level, double& sum) const {
  sum = 0;
  auto* open = new KWMap();
  if (!m_rewards) return open;
  for (const auto& entry : *m_rewards) {
    KWMap* reward = asKWMap(entry.second);
    if (!reward) continue;
    const double weight = reward->getDoubleValueForKey("probability", 0);
    // Tested before the weight, so a reward that is still closed is skipped without a log line.
    if (truncated(reward->getFloatValueForKey("unlock_level", 0)) > level) continue;
    // Written as a negated comparison so that NaN fails it too; a single NaN or infinite weight
    // would spoil the sum for the whole draw. A weight of 0 passes and adds nothing.
    if (!(weight >= 0) || std::isinf(weight) || !isDrawableKey(entry.first.str())) {
      KWLog::log("\n LOG: TKMysteryBoxMeta:: reward %s left out of the draw", entry.first.c_str());
      continue;
    }
    sum += weight;
    open->setKeyValue(entry.first, KWMakeRef<KWFloat>(static_cast<float>(weight)).get());
  }
  return open;
}
