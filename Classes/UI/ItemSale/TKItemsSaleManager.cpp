// TKSpecialItemsSaleManager: availability, choice and the end of a running sale.
#include "TKItemsSaleManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/UI/NewsPaper/TKMailBoxManager.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"

namespace {
// Campaign types that choose no sale.
constexpr int32_t kTypeNone = 0;
constexpr int32_t kTypeNoSale = 2;
}  // namespace

// The meta is loaded here so that m_meta is set from the start; the other methods use it without a
// null test.
TKSpecialItemsSaleManager::TKSpecialItemsSaleManager() { loadMetaModelFromServerJson(); }

TKSpecialItemsSaleManager::~TKSpecialItemsSaleManager() {
  // A pending removal must not call a manager that is gone. Only an existing scheduler is asked.
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance())
    scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKSpecialItemsSaleManager::removeNotificationFeomMailBox), this);
}

void TKSpecialItemsSaleManager::loadMetaModelFromServerJson() {
  TKGameConstants* constants = TKGameConstants::sharedGameConstants();
  // Without constants the meta is built from a null map, which gives type 0 and not a null m_meta.
  m_meta = KWRef<TKItemSaleMeta>::adopt(new TKItemSaleMeta(constants ? constants->getSpecialItemSaleMap() : nullptr));
}

// Makes an empty, unseen and inactive model when there is none; a model already held is kept.
void TKSpecialItemsSaleManager::ensureModel() {
  if (!m_model) m_model = KWMakeRef<TKItemSaleModel>();
}

bool TKSpecialItemsSaleManager::checkIfSpecialItemSaleAvailable() {
  ensureModel();
  const int64_t now = VGGameLoader::sharedInstance()->getServerTime();
  // True while the clock runs, the last second included: seen at 1000 for 600 seconds, it holds up
  // to 1600. An unseen sale counts from -99, far behind the server time, and goes on to the
  // campaign check.
  if (now <= static_cast<int64_t>(m_model->getLastSeenAt()) + m_model->getOfferDuration()) return true;
  // The game state, and with it this manager, is made before the configuration arrives: a player
  // whose state has no sale yet would never see the campaign's.
  loadMetaModelFromServerJson();
  TKUser* user = TKGameState::sharedGameState()->getUser();
  if (!user || user->getLevel() < m_meta->getMinLevel()) return false;
  // The end time identifies a campaign: choosing a sale stores it as the master expire time, so
  // the same campaign is not chosen twice. False can therefore also mean that its sale was chosen
  // earlier and still waits unseen.
  if (m_meta->getOfferStartTime() <= now && now <= m_meta->getOfferEndTime() &&
      m_model->getMasterExpireTime() != m_meta->getOfferEndTime())
    return calculateSpecialItemSale();
  return false;
}

bool TKSpecialItemsSaleManager::calculateSpecialItemSale() {
  ensureModel();
  const int32_t type = m_meta->getOfferType();
  if (type == kTypeNone || type == kTypeNoSale) return false;
  // The campaign's end goes in as the master expire time, which marks this campaign as used. The
  // model comes out unseen, with its clock not yet running.
  m_model->updateOfferValues(m_meta->getOfferEndTime(), m_meta->getOfferDuration(), m_meta->getOfferItemId(),
                             m_meta->getOfferItemCount(), m_meta->getOfferItemDiscount());
  return true;
}

void TKSpecialItemsSaleManager::checkAndStartCurrentOffer() {
  // Safe to repeat: starting the clock replaces kNotSeen, so later calls do not restart it. No
  // model is made here when there is none.
  if (m_model && m_model->getLastSeenAt() == TKItemSaleModel::kNotSeen) m_model->startOfferTime();
}

TKItemSaleModel* TKSpecialItemsSaleManager::checkAndGetActiveSaleItemData(bool onlyRead) {
  ensureModel();
  // A read-only caller gets the model as it is, with no new sale chosen and no removal scheduled.
  if (onlyRead) return m_model.get();
  // The unseen test is needed because an unseen sale also reports 0 seconds left, and it must not
  // be taken for an ended one.
  if (m_model->getLastSeenAt() != TKItemSaleModel::kNotSeen && m_model->getOfferRemainingTime() == 0)
    checkIfSpecialItemSaleAvailable();
  // Read again after the possible change of sale. A newly chosen sale is unseen and gives 0, so
  // its removal is scheduled only by a call made after its clock has started.
  const int32_t left = m_model->getOfferRemainingTime();
  if (left > 0) {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // One pending removal at a time: asking again moves it.
    scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKSpecialItemsSaleManager::removeNotificationFeomMailBox), this);
    // The time left is the interval and the repeat count is 0, so with 100 seconds left the
    // removal runs once, 100 seconds from now.
    scheduler->scheduleSelector(ENGINE_SCHEDULE_SEL(TKSpecialItemsSaleManager::removeNotificationFeomMailBox), this,
                                static_cast<float>(left), 0, 0.0f, false);
  }
  return m_model.get();
}

void TKSpecialItemsSaleManager::removeNotificationFeomMailBox(float) {
  if (TKMailBoxManager* mailbox = TKGameState::sharedGameState()->getNewsPaperManager()) mailbox->hideBlinkingSprite();
}
