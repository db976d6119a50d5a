// TKItemSaleModel: the server form, the clock and the change map.
#include "TKItemSaleModel.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKDeltaManager.h"

namespace {

// Keeps one player's sale, whose state hangs on m_lastSeenAt: kNotSeen while it waits, then the
// server time at which its clock started. updateOfferValues puts in a new waiting sale,
// startOfferTime starts its clock, and acceptOffer moves the start back until no time is left.
// These three change the fields and then record the object in the change set. getMapR writes the
// keys that the map constructor reads, plus "cid".
constexpr int32_t kEndedSecondsAgo = 10;

}  // namespace

TKItemSaleModel::TKItemSaleModel(KWMap* map) {
  if (!map) return;
  m_quantity = TKUtil::wholeNumber(map->getFloatValueForKey("quantity", 0));
  m_discount = TKUtil::wholeNumber(map->getFloatValueForKey("discount", 0));
  m_itemId = map->getStringValueForKey("item_meta_id", "");
  m_offerDuration = map->getIntValueForKey("offer_duration", 0);
  m_lastSeenAt = map->getLongValueForKey("last_seen_at", kNotSeen);
  m_masterExpireTime = map->getLongValueForKey("master_expire_time", 0);
}

int32_t TKItemSaleModel::getOfferRemainingTime() const {
  if (m_lastSeenAt == kNotSeen) return 0;
  const int64_t left = static_cast<int64_t>(m_lastSeenAt) + m_offerDuration - TKUtil::serverTime();
  return left >= 0 ? static_cast<int32_t>(left) : 0;
}

bool TKItemSaleModel::isActive() const {
  // One missing value makes the sale inactive, so a default model is inactive even though it
  // counts as unseen.
  if (m_quantity <= 0 || m_discount <= 0 || m_itemId.empty() || m_offerDuration <= 0 || m_masterExpireTime <= 0)
    return false;
  // An unseen sale reports 0 seconds left, so it needs its own test. A seen one ends exactly at
  // start plus duration.
  return m_lastSeenAt == kNotSeen || getOfferRemainingTime() >= 1;
}

void TKItemSaleModel::startOfferTime() {
  m_lastSeenAt = static_cast<int32_t>(TKUtil::serverTime());
  TKDeltaManager::sharedDeltaManager()->addObject(this, kObjectTypeItemSale);
}

void TKItemSaleModel::acceptOffer() {
  m_lastSeenAt = static_cast<int32_t>(TKUtil::serverTime() - m_offerDuration - kEndedSecondsAgo);
  TKDeltaManager::sharedDeltaManager()->addObject(this, kObjectTypeItemSale);
}

void TKItemSaleModel::updateOfferValues(int32_t masterExpireTime, int32_t duration, const std::string& itemId,
                                        int32_t quantity, int32_t discount) {
  m_masterExpireTime = masterExpireTime;
  m_offerDuration = duration;
  m_itemId = itemId;
  m_quantity = quantity;
  m_discount = discount;
  // Drops the previous sale's clock, so the new one gets its full duration from the next
  // startOfferTime.
  m_lastSeenAt = kNotSeen;
  TKDeltaManager::sharedDeltaManager()->addObject(this, kObjectTypeItemSale);
}

KWMap* TKItemSaleModel::getMapR() const {
  auto* map = new KWMap();
  map->setKeyValue("cid", KWRef<KWString>::adopt(new KWString("1")).get());
  map->setKeyValue("discount", KWRef<KWInt>::adopt(new KWInt(m_discount)).get());
  map->setKeyValue("quantity", KWRef<KWInt>::adopt(new KWInt(m_quantity)).get());
  map->setKeyValue("item_meta_id", KWRef<KWString>::adopt(new KWString(m_itemId)).get());
  // An unseen sale is written as -99, so reading the map back gives an unseen sale again.
  map->setKeyValue("last_seen_at", KWRef<KWLongLong>::adopt(new KWLongLong(m_lastSeenAt)).get());
  map->setKeyValue("offer_duration", KWRef<KWInt>::adopt(new KWInt(m_offerDuration)).get());
  map->setKeyValue("master_expire_time", KWRef<KWLongLong>::adopt(new KWLongLong(m_masterExpireTime)).get());
  return map;
}
