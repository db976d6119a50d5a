// TKSpecialOfferManager: the start-up decision and the start of an offer.
#include "TKTimedOfferManager.h"

#include <cctype>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "Classes/Catalogue/Configuration/TKVGInAppItem.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "TKOfferData.h"
#include "TKTimedOfferPopUp.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {
// Decides at start-up whether the player sees a special offer. An offer still running is shown
// again; otherwise the campaign's conditions are tested and the model is filled with a new one.
// The model carries the state between the steps: its start and duration give the time left, and
// its copy of the campaign's end marks the campaign as used. The meta is built in the constructor,
// so the checks can rely on it, while the model may be missing and is created on demand.
constexpr int32_t kUserGroups = 10;
}  // namespace

// The virtual call runs this class's version even for a derived object, because construction has
// not gone further yet.
TKSpecialOfferManager::TKSpecialOfferManager() { loadMetaModelFromServerJson(); }

void TKSpecialOfferManager::loadMetaModelFromServerJson() {
  TKGameConstants* constants = TKGameConstants::sharedGameConstants();
  // adopt takes over the reference that new returns, so the meta is not retained twice.
  m_meta = KWRef<TKSpecialOfferMeta>::adopt(new TKSpecialOfferMeta(constants ? constants->getSpecialOfferMap() : nullptr));
}

// The remainder is taken after each digit, so an id of any length cannot overflow. "1234" gives 4,
// "12ab" stops at the letter and gives 2, and "-27" gives -7, since the sign is put back at the
// end.
int32_t TKSpecialOfferManager::userGroupOf(const std::string& userId) {
  size_t at = 0;
  const bool negative = !userId.empty() && userId[0] == '-';
  if (negative) at = 1;
  int64_t value = 0;
  for (; at < userId.size() && std::isdigit(static_cast<unsigned char>(userId[at])); ++at)
    value = (value * 10 + (userId[at] - '0')) % kUserGroups;
  return static_cast<int32_t>(negative ? -value : value);
}

// Needs m_model, which checkConditionToShowPopUp creates first. The tests only read; the model
// changes in calculateOfferForUser alone.
bool TKSpecialOfferManager::tryNewOffer(int64_t now) {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  if (!m_meta->getMasterFlag() || !user || user->getLevel() < m_meta->getMinLevel()) return false;
  if (now < m_meta->getOfferStartTime() || now > m_meta->getOfferEndTime()) return false;
  // updateOfferValues stores the campaign's end in the model, and forceExpireOffer leaves it
  // there, so an equal end means this campaign already gave its offer.
  if (m_model->getMasterExpireTime() == m_meta->getOfferEndTime()) return false;
  if (!m_meta->isOfferAvailableForGroup(userGroupOf(user->getUserId()))) return false;
  return calculateOfferForUser();
}

void TKSpecialOfferManager::checkConditionToShowPopUp() {
  if (!m_model) m_model = KWMakeRef<TKSpecialOfferModel>();
  const int64_t now = VGGameLoader::sharedInstance()->getServerTime();
  // The sum is made in 64 bits so that a 32-bit start time cannot overflow. Started at 1000 with a
  // duration of 600, the offer still shows at 1600; from 1601 on a new one is tried.
  if (now <= static_cast<int64_t>(m_model->getLastSeenAt()) + m_model->getOfferDuration() || tryNewOffer(now)) {
    addToPopUpManager();
    return;
  }
  // With no model, getOfferRemainingTime gives 0 and a purchase result changes nothing.
  m_model = KWRef<TKSpecialOfferModel>();
}

bool TKSpecialOfferManager::calculateOfferForUser() {
  if (!m_model) m_model = KWMakeRef<TKSpecialOfferModel>();
  TKUserState* counters = TKGameState::sharedGameState()->getUserStats();
  const std::string group = TKUtil::getUserSpendingBehaviour(counters ? counters->getMaxGemsPurchased() : 0);
  // The data object must live to the end of the method, because bundle refers to a string inside
  // it.
  KWRef<TKOfferData> data = KWRef<TKOfferData>::adopt(m_meta->getOfferDataR(group));
  const std::string& bundle = data->getBundleId();
  auto* item = bundle.empty() ? nullptr : dynamic_cast<TKVGInAppItem*>(VGObject::getObjectForKey(bundle));
  // Checked before the model is written, so a pack without a sale product for this rate records
  // nothing in the change set.
  if (!item || !item->isSaleSKUAddedForSalePercent(data->getDiscountRate())) return false;
  const int64_t now = VGGameLoader::sharedInstance()->getServerTime();
  m_model->updateOfferValues(static_cast<int32_t>(now), m_meta->getOfferEndTime(), m_meta->getOfferDuration(), bundle,
                             data->getDiscountRate());
  return true;
}

int32_t TKSpecialOfferManager::getOfferRemainingTime() const {
  if (!m_model) return 0;
  const int64_t left = static_cast<int64_t>(m_model->getLastSeenAt()) + m_model->getOfferDuration() -
                       VGGameLoader::sharedInstance()->getServerTime();
  // An offer past its end counts as 0 seconds, not as a negative time.
  return left >= 0 ? static_cast<int32_t>(left) : 0;
}

void TKSpecialOfferManager::handleOfferPurchasedSuccess() {
  if (m_model) m_model->forceExpireOffer();
}

void TKSpecialOfferManager::addToPopUpManager() {
  TKSpecialOfferPopUp* popUp = TKSpecialOfferPopUp::getInstance(m_model.get(), true);
  if (!popUp) return;
  TKAnalyticsManager::sharedTKAnalyticsManager()->logForSpecialOffer("SPECIALOFFERPOPUP", popUp->getBundleId(),
                                                                      getOfferRemainingTime());
  TKGameState::sharedGameState()->getPopUpManager()->addStartUpPopUp(popUp, kStartUpPopPriorityOffer);
}
