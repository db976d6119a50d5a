// TKSpecialOfferModel: the server form and the change map.
#include "TKTimedOfferModel.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {
// Keeps the player's offer and hands each change to the delta manager. Reading the server form
// records nothing, while starting or ending an offer does. The end is not stored: it is the start
// plus the duration.
constexpr int32_t kEndedSecondsAgo = 10;
}  // namespace

TKSpecialOfferModel::TKSpecialOfferModel(KWMap* map) {
  if (!map) return;
  m_discount = map->getIntValueForKey("discount", 0);
  m_bundleId = map->getStringValueForKey("bundle_id", "");
  m_offerDuration = map->getIntValueForKey("offer_duration", 0);
  m_lastSeenAt = map->getLongValueForKey("last_seen_at", 0);
  m_masterExpireTime = map->getLongValueForKey("master_expire_time", 0);
}

void TKSpecialOfferModel::updateOfferValues(int32_t lastSeenAt, int32_t masterExpireTime, int32_t duration,
                                            const std::string& bundleId, int32_t discount) {
  m_lastSeenAt = lastSeenAt;
  m_masterExpireTime = masterExpireTime;
  m_offerDuration = duration;
  m_bundleId = bundleId;
  m_discount = discount;
  // Recorded last, when all five fields belong to the new offer.
  TKDeltaManager::sharedDeltaManager()->addObject(this, kObjectTypeSpecialOffer);
}

void TKSpecialOfferModel::forceExpireOffer() {
  const int64_t now = VGGameLoader::sharedInstance()->getServerTime();
  // Moves the start back instead of clearing the offer. At 5000 with a duration of 600 the start
  // becomes 4390, so the offer ended at 4990. The campaign's end stays, which keeps the campaign
  // marked as used.
  m_lastSeenAt = static_cast<int32_t>(now - m_offerDuration - kEndedSecondsAgo);
  TKDeltaManager::sharedDeltaManager()->addObject(this, kObjectTypeSpecialOffer);
}

KWMap* TKSpecialOfferModel::getMapR() const { return newOfferMapR(true); }
