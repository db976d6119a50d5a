// TKMysteryOfferModel: the event's values and the stored start.
#include "TKMysteryOfferModel.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "platform/engine/UserDefault.h"

// Holds the player's offer values in memory and keeps only the start time in the user defaults.
// The constructor reads the start from there and updateOfferValues writes it to both places, while
// resetLastseenTime reaches only the store, so an existing model goes on with its old start until
// it is updated.
TKMysteryOfferModel::TKMysteryOfferModel(KWMap* event) {
  if (event) {
    m_discount = event->getIntValueForKey("discount_percent", 0);
    // Without a string under this key m_bundleId keeps its default.
    if (dynamic_cast<KWString*>(event->getValueForKey("bundle_id"))) m_bundleId = event->getStringValueForKey("bundle_id", "");
    m_offerDuration = event->getIntValueForKey("duration", 0);
    m_masterExpireTime = event->getLongValueForKey("end_time", 0);
  }
  m_lastSeenAt = engine::UserDefault::getInstance()->getIntegerForKey(kLastSeenAtKey, 0);
}

void TKMysteryOfferModel::updateOfferValues(int32_t lastSeenAt, int32_t masterExpireTime, int32_t duration,
                                            int32_t discount) {
  m_lastSeenAt = lastSeenAt;
  m_masterExpireTime = masterExpireTime;
  m_offerDuration = duration;
  m_discount = discount;
  engine::UserDefault::getInstance()->setIntegerForKey(kLastSeenAtKey, lastSeenAt);
}

void TKMysteryOfferModel::resetLastseenTime() { engine::UserDefault::getInstance()->setIntegerForKey(kLastSeenAtKey, 0); }

KWMap* TKMysteryOfferModel::getMapR() const { return newOfferMapR(false); }
