// TKFarmStatsManager: the statistics fetch and the truck-delivery post.
#include "TKFarmStatsManager.h"

#include <string>

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "TKFarmStatsHandlerDelegate.h"
#include "TKFarmStatsModel.h"
#include "virtual_goods/network/VGRequestHandler.h"
#include "virtual_goods/network/VGResponse.h"

namespace {

// Sends one request at a time and turns a fetch's answer into a call on the delegate. Starting a
// request first drops the one held in m_request and then stores the new one there; the callbacks
// compare against that pointer, so an answer from a replaced request is ignored. The tag tells the
// two kinds apart: a fetch fills m_record before the delegate hears of success, while a truck
// delivery ends without a word to it.
std::string userIdOf(TKUser* user) { return user ? user->getUserId() : std::string(); }

}  // namespace

TKFarmStatsManager::TKFarmStatsManager() : m_record(KWMakeRef<TKFarmStatsModel>()) {}

// The delegate goes with its manager: a request still in flight never reaches it.
TKFarmStatsManager::~TKFarmStatsManager() { releaseRequest(); }

// Invalidates before dropping the reference, because another holder, such as a caller's keep, can
// hold the handler alive past the reset.
void TKFarmStatsManager::releaseRequest() {
  if (!m_request) return;
  m_request->invalidate();
  m_request.reset();
}

void TKFarmStatsManager::fetchFarmStatsFromServer(TKFarmStatsHandlerDelegate* delegate) {
  releaseRequest();
  m_delegate = delegate;
  TKGameState* state = TKGameState::sharedGameState();
  TKUser* user = state->getGameMode() == kGameModeVisitingNeighbour ? state->getNeighborUser() : state->getUser();
  const std::string path = TKUtil::userPath(userIdOf(user), "/stats");
  m_request = KWMakeRef<VGRequestHandler>(this, path, kTagFetchStats);
  KWRef<VGRequestHandler> keep = m_request;
  keep->start(nullptr);
}

void TKFarmStatsManager::postTruckDeliveryToServer() {
  releaseRequest();
  const std::string own = userIdOf(TKGameState::sharedGameState()->getUser());
  const std::string path = TKUtil::userPath(own, "/truck_delivery");
  KWRef<KWMap> body = KWMakeRef<KWMap>();
  body->setKeyValue("user_id", KWMakeRef<KWString>(own).get());
  m_request = KWMakeRef<VGRequestHandler>(this, path, kTagTruckDelivery, kKWRequestMethodPost, false);
  KWRef<VGRequestHandler> keep = m_request;
  keep->start(body.get());
}

void TKFarmStatsManager::vgRequestSucess(VGRequestHandler* request) {
  if (!request || request != m_request.get()) return;
  // Both objects are held to the end of the callback: the delegate may let go of the manager, and
  // releaseRequest drops the member's reference before the tag and response are read.
  KWRef<TKFarmStatsManager> self = KWRef<TKFarmStatsManager>::retain(this);
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(request);
  // Cleared before the delegate is told, so that a new fetch started from its callback is not
  // dropped afterwards.
  releaseRequest();
  if (request->getTag() != kTagFetchStats) return;
  VGResponse* response = request->getResponse();
  KWMap* reply = response ? asKWMap(response->getResponseMap()) : nullptr;
  KWMap* stats = reply ? asKWMap(reply->getValueForKey("farm_stats")) : nullptr;
  // A reply without the records is no statistics: the record keeps what it had.
  if (!stats) {
    KWLog::log("\n LOG: TKFarmStatsManager:: the reply holds no \"farm_stats\"");
    if (m_delegate) m_delegate->tkStatsHandleRequestFailure();
    return;
  }
  m_record->populate(stats);
  if (m_delegate) m_delegate->tkStatsHandleRequestSucess();
}

void TKFarmStatsManager::vgRequestFailed(VGRequestHandler* request, unsigned int code) {
  if (!request || request != m_request.get()) return;
  KWRef<TKFarmStatsManager> self = KWRef<TKFarmStatsManager>::retain(this);
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(request);
  releaseRequest();
  KWLog::log("\n LOG: TKFarmStatsManager:: request %d failed with %u", request->getTag(), code);
  if (request->getTag() == kTagFetchStats && m_delegate) m_delegate->tkStatsHandleRequestFailure();
}
