// TKShopGameStateManager: the running stall requests, the social-post flag and what a finished
// purchase tells the visit and analytics.
#include "TKShopGameStateManager.h"

#include <algorithm>

#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "Classes/UI/RoadSideShop/TKShopGameStateHandler.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "services/analytics/TKAnalyticsManager.h"

// Runs each stall request through a handler of its own, which is listed before its post and
// reports back through the delegate calls. An accepted request leaves the running list, while a
// refused one moves to a second list that the next post sweeps. The social-post flag in the game
// state goes up with a post and comes down when an accepted request empties the running list, or
// at once on a refusal.
TKShopGameStateManager::TKShopGameStateManager() = default;

TKShopGameStateManager::~TKShopGameStateManager() {
  KWLog::log("TKShopGameStateManager Desctructor");
  if (TKGameState* state = TKGameState::existingGameState()) state->setSocialPostInProgress(false);
}

void TKShopGameStateManager::postShopData(TKShopSlotModel* slot) {
  dropFinishedHandlers();
  // Raised before the post, because an answer that comes during the post lowers it again; raising
  // it afterwards would leave it stuck.
  TKGameState::sharedGameState()->setSocialPostInProgress(true);
  // This local reference keeps the handler alive until the method returns, even if an early answer
  // takes it off the list.
  engine::RefPtr<TKShopGameStateHandler> handler = engine::RefPtr<TKShopGameStateHandler>::adopt(new TKShopGameStateHandler());
  m_handlers.push_back(handler);
  handler->postSocialGameState(slot, this);
}

void TKShopGameStateManager::postShopDataForDelete(TKShopSlotModel* slot) {
  dropFinishedHandlers();
  engine::RefPtr<TKShopGameStateHandler> handler = engine::RefPtr<TKShopGameStateHandler>::adopt(new TKShopGameStateHandler());
  // In the list before the post, so an answer that comes at once finds it.
  m_handlers.push_back(handler);
  TKGameState* state = TKGameState::sharedGameState();
  // Another request may already be running, so the earlier value is put back when nothing is sent:
  // true stays true beside a running purchase, otherwise false returns.
  const bool wasPosting = state->getSocialPostInProgress();
  state->setSocialPostInProgress(true);
  if (!handler->postSocialGameStateForDeletSale(slot, this)) {
    removeHandler(handler.get());
    state->setSocialPostInProgress(wasPosting);
  }
}

// Matches by address. Erasing may release the last reference, so a caller that still needs the
// handler must hold its own.
bool TKShopGameStateManager::removeHandler(TKShopGameStateHandler* handler) {
  auto found = std::find_if(m_handlers.begin(), m_handlers.end(),
                            [handler](const engine::RefPtr<TKShopGameStateHandler>& held) { return held.get() == handler; });
  if (found == m_handlers.end()) return false;
  m_handlers.erase(found);
  return true;
}

void TKShopGameStateManager::dropFinishedHandlers() {
  m_refused.erase(std::remove_if(m_refused.begin(), m_refused.end(),
                                 [](const engine::RefPtr<TKShopGameStateHandler>& held) { return held->isDone(); }),
                  m_refused.end());
}

void TKShopGameStateManager::tkShopRequestSucess(TKShopGameStateHandler* handler, TKShopSlotModel* slot) {
  engine::RefPtr<TKShopGameStateManager> self = engine::RefPtr<TKShopGameStateManager>::retain(this);
  TKGameState* state = TKGameState::sharedGameState();
  if (slot) {
    // Logged before removeHandler, since the handler holds the slot and may be freed there.
    TKUser* seller = state->getNeighborUser();
    TKAnalyticsManager::sharedTKAnalyticsManager()->logRoadSideBuy(
        "ROADSIDEBUYITEM", seller ? seller->getUserId() : std::string(), slot->getMetaId(), slot->getQuantity(),
        static_cast<int32_t>(slot->getPrice()));
  }
  removeHandler(handler);
  // With two requests running, the first accepted purchase stops here and the flag stays up.
  if (!m_handlers.empty()) return;
  state->setSocialPostInProgress(false);
  state->getNeighborManager()->postSocialDataSuccessCb();
}

void TKShopGameStateManager::tkShopRequestSucessForDeleteSale(TKShopGameStateHandler* handler, TKShopSlotModel*) {
  removeHandler(handler);
  if (m_handlers.empty()) TKGameState::sharedGameState()->setSocialPostInProgress(false);
}

void TKShopGameStateManager::tkShopRequestFailure(TKShopGameStateHandler* handler) {
  engine::RefPtr<TKShopGameStateManager> self = engine::RefPtr<TKShopGameStateManager>::retain(this);
  // Taken before removeHandler, whose erase could otherwise free the handler before it is parked
  // in m_refused.
  engine::RefPtr<TKShopGameStateHandler> held = engine::RefPtr<TKShopGameStateHandler>::retain(handler);
  // Kept while its dialog or refresh is due; it is the dialog's delegate.
  if (removeHandler(handler)) m_refused.push_back(held);
  TKGameState* state = TKGameState::sharedGameState();
  state->setSocialPostInProgress(false);
  // A way home that waited for the posts goes on.
  state->getNeighborManager()->postSocialDataFailureCb();
}
