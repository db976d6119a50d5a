// TKAwardManager: the load and the collection of server awards.
#include "TKAwardManager.h"

#include <cstdint>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "TKAwardItemModel.h"
#include "TKAwardModel.h"

namespace {

// Totals of server amounts stay within 32 bits.
int32_t addClamped(int32_t total, int32_t amount) {
  // The sum is made in 64 bits, since overflow of a signed 32-bit sum is undefined: 2147483647 + 1
  // gives 2147483648 here and comes back as 2147483647.
  const int64_t sum = static_cast<int64_t>(total) + amount;
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(sum);
}

}  // namespace

TKAwardManager::TKAwardManager() : m_awards(KWMakeRef<KWArray>()) {}

bool TKAwardManager::loadAwardsFromServerArray(KWArray* awards, uint32_t stamp) {
  if (!awards) return false;
  // Starts again from the given stamp whenever a list is loaded, so without a newer award it ends
  // equal to the stamp.
  m_lastUpdatedTime = stamp;
  for (int i = 0; i < awards->count(); ++i) {
    KWMap* entry = asKWMap(awards->getValueAtIndex(i));
    if (!entry) {
      KWLog::log("\n LOG: TKAwardManager:: award %d is no map; skipped", i);
      continue;
    }
    KWRef<TKAwardModel> award = KWMakeRef<TKAwardModel>();
    award->populate(entry);
    // Taken as the largest stamp, it would hold every later award back.
    if (!award->hasUpdatedAt()) {
      KWLog::log("\n LOG: TKAwardManager:: an award without \"updated_at\" is skipped");
      continue;
    }
    // With stamp 100, an award of 99 is dropped, one of 100 is kept, and one of 130 is kept and
    // lifts the last updated time to 130.
    if (award->getUpdatedAt() < stamp) continue;
    if (award->getUpdatedAt() > m_lastUpdatedTime) m_lastUpdatedTime = award->getUpdatedAt();
    m_awards->addValue(award.get());
  }
  return true;
}

void TKAwardManager::updateUserDelta() {
  for (int i = 0; i < m_awards->count(); ++i) {
    // The unchecked cast relies on loadAwardsFromServerArray adding nothing but TKAwardModel
    // objects to the list.
    auto* award = static_cast<TKAwardModel*>(m_awards->getValueAtIndex(i));
    if (award->getSenderType() != TKAwardModel::kCollectedSenderType) continue;
    // Replaced, not joined: with several collected awards the message of the last one stays, while
    // their amounts add up.
    m_offerMessage = award->getMessage();
    recieveRewards(award->getAwardItems());
  }
}

void TKAwardManager::recieveRewards(KWArray* items) {
  for (int i = 0; items && i < items->count(); ++i) {
    // Entries of another class are passed over, and a null list ends the loop at once.
    auto* item = dynamic_cast<TKAwardItemModel*>(items->getValueAtIndex(i));
    if (!item) continue;
    if (item->getAwardType() == TKAwardItemModel::kAwardTypeGems) m_offerBucks = addClamped(m_offerBucks, item->getAmount());
    if (item->getAwardType() == TKAwardItemModel::kAwardTypeCoins) m_offerCoins = addClamped(m_offerCoins, item->getAmount());
  }
}
