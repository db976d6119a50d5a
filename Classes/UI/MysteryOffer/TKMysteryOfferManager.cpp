// TKMysteryOfferManager: the start-up decision, the remaining time and the discounted price.
#include "TKMysteryOfferManager.h"

#include <cmath>
#include <cstdint>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "TKMysteryOfferPopUp.h"
#include "services/analytics/TKAnalyticsManager.h"

namespace {

int32_t playerLevel() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return user ? user->getLevel() : 0;
}

KWMap* mysteryBoxConfiguration() {
  TKGameConstants* constants = TKGameConstants::sharedGameConstants();
  return constants ? constants->getmysteryBoxConfigMap() : nullptr;
}

}  // namespace

TKMysteryOfferManager::TKMysteryOfferManager() { loadMetaModelFromServerJson(); }

void TKMysteryOfferManager::loadMetaModelFromServerJson() {
  KWMap* configuration = mysteryBoxConfiguration();
  m_meta = configuration
               ? KWRef<TKMysteryOfferMeta>::adopt(new TKMysteryOfferMeta(asKWMap(configuration->getValueForKey("mysteryOfferEvent"))))
               : KWRef<TKMysteryOfferMeta>();
}

void TKMysteryOfferManager::checkConditionToShowPopUp() {
  if (!m_model || !m_meta) {
    TKMysteryOfferModel::resetLastseenTime();
    return;
  }
  const int64_t now = TKUtil::serverTime();
  int64_t lastSeen = m_model->getLastSeenAt();
  const int32_t duration = m_meta->getOfferDuration();
  const bool windowOpen = m_meta->getOfferStartTime() <= now && now <= m_meta->getOfferEndTime();
  if (!windowOpen || playerLevel() < m_meta->getMinLevel()) {
    m_model->updateOfferValues(0, 0, 0, 0);
    return;
  }
  if (lastSeen != 0 && now > lastSeen + duration) return;
  if (lastSeen == 0) lastSeen = now;
  m_model->updateOfferValues(static_cast<int32_t>(lastSeen), m_meta->getOfferEndTime(), duration,
                             m_meta->getOfferDiscount());
  addToPopUpManager();
}

int32_t TKMysteryOfferManager::getOfferRemainingTime() const {
  if (!m_model) return 0;
  const int64_t now = TKUtil::serverTime();
  const int64_t lastSeen = m_model->getLastSeenAt();
  const int64_t expiry = (lastSeen >= 1 ? lastSeen : now) + m_model->getOfferDuration();
  return expiry >= now ? static_cast<int32_t>(expiry - now) : 0;
}

bool TKMysteryOfferManager::isOfferLive() const {
  if (!mysteryBoxConfiguration() || !m_meta || !m_model) return false;
  const int64_t now = TKUtil::serverTime();
  const int64_t lastSeen = m_model->getLastSeenAt();
  const int64_t expiry = (lastSeen > 0 ? lastSeen : now) + m_meta->getOfferDuration();
  return now <= expiry && playerLevel() >= m_meta->getMinLevel() && m_meta->getOfferStartTime() <= now &&
         now <= m_meta->getOfferEndTime();
}

int32_t TKMysteryOfferManager::discountedPrice(int32_t price, double percent) {
  // Rounding the reduction up favours the player: 25 at 10 percent is reduced by 3, not 2.5, and
  // costs 22.
  const double reduction = std::ceil(static_cast<double>(price) * (percent / 100.0));
  // Percents outside 0-100 are used as given; the result stays within 32 bits.
  const double result = static_cast<double>(price) - static_cast<double>(static_cast<int64_t>(reduction));
  // A full discount, or a price of 0, still costs 1.
  if (result <= 0) return 1;
  return result >= INT32_MAX ? INT32_MAX : static_cast<int32_t>(result);
}

int32_t TKMysteryOfferManager::getNewDiscountedPrice(int32_t price) const {
  return discountedPrice(price, m_model ? m_model->getDiscount() : 0);
}

void TKMysteryOfferManager::addToPopUpManager() {
  TKMysteryOfferPopUp* popUp = TKMysteryOfferPopUp::getInstance(m_model.get(), true);
  if (!popUp) return;
  TKAnalyticsManager::sharedTKAnalyticsManager()->logForSpecialOffer("MYSTERYOFFERPOPUP", popUp->getBundleId(),
                                                                      getOfferRemainingTime());
  TKGameState::sharedGameState()->getPopUpManager()->addStartUpPopUp(popUp, kStartUpPopPriorityOffer);
}
