// TKTrainOrdersHandler: the paths, the sends, the tries and the outcome of the train's requests.
#include "TKTrainOrdersHandler.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "TKTrainOrdersHandlerDelegate.h"
#include "virtual_goods/network/VGRequestHandler.h"
#include "virtual_goods/network/VGResponse.h"

namespace {

// The server's refusals that no further try can change.
bool isRefusal(unsigned int code) { return code >= 1013 && code <= 1016; }

}  // namespace

TKTrainOrdersHandler::TKTrainOrdersHandler() = default;

// The pending request was made with this handler as its receiver, so it is invalidated before the
// handler goes.
TKTrainOrdersHandler::~TKTrainOrdersHandler() { dropRequest(); }

void TKTrainOrdersHandler::dropRequest() {
  if (m_request) m_request->invalidate();
  m_request = KWRef<VGRequestHandler>();
}

void TKTrainOrdersHandler::sendRequestToServer() {
  if (m_status == kStatusInFlight) return;
  m_status = kStatusInFlight;
  dropRequest();
  TKGameState* state = TKGameState::sharedGameState();
  TKUser* user = state->getGameMode() == kGameModeVisitingNeighbour ? state->getNeighborUser() : state->getUser();
  if (!user) return;
  start(TKUtil::userPath(user->getUserId(), "/train/orders"), kTagLoadOrders, nullptr);
}

void TKTrainOrdersHandler::postTrainPointsToServer() {
  if (m_status == kStatusInFlight) return;
  m_status = kStatusInFlight;
  dropRequest();
  TKGameState* state = TKGameState::sharedGameState();
  TKUserState* stats = state->getUserStats();
  m_parameters = KWMakeRef<KWMap>();
  m_parameters->setKeyValue("points", KWMakeRef<KWLong>(stats ? static_cast<int32_t>(stats->getTrainPoints()) : 0).get());
  const std::string userId = state->getUser() ? state->getUser()->getUserId() : std::string();
  KWLog::log("\n LOG: Posted Data  :%s", KWJsonUtil::getStringFromMap(m_parameters.get()).c_str());
  start(TKUtil::encodePathSegment(userId) + "/rank/post_points", kTagPostPoints, m_parameters.get());
}

// The body alone decides the method: POST with one, GET without. The tag comes back with the
// request and tells the two callbacks which of the two sends was answered.
void TKTrainOrdersHandler::start(const std::string& path, Tag tag, KWMap* body) {
  KWLog::log("\n LOG: Function :%s", path.c_str());
  const kKWRequestMethod method = body ? kKWRequestMethodPost : kKWRequestMethodGet;
  m_request = KWRef<VGRequestHandler>::adopt(new VGRequestHandler(this, path, tag, method, false));
  // The request may answer before start returns; hold it until then.
  KWRef<VGRequestHandler> keep = m_request;
  keep->start(body);
}

void TKTrainOrdersHandler::vgRequestSucess(VGRequestHandler* request) {
  // Both objects are held until the method ends: the delegate may let go of its handler while
  // loading, and dropRequest gives up the handler's reference to the request.
  KWRef<TKTrainOrdersHandler> self = KWRef<TKTrainOrdersHandler>::retain(this);
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(request);
  m_retryCount = 0;
  m_status = kStatusSucceeded;
  TKTrainOrdersHandlerDelegate* delegate = m_delegate.get();
  if (request && request->getTag() != kTagPostPoints && delegate) {
    VGResponse* response = request->getResponse();
    // The answer must be an array at its top level. With no response the delegate is still called,
    // with null, and a false result is only logged; the status stays succeeded.
    KWArray* orders = response ? asKWArray(response->getResponseMap()) : nullptr;
    if (!delegate->loadArrayFromServerThroughVgRequest(orders))
      KWLog::log("\n LOG: ********** Train Orders Parsing Fail");
  }
  // The delegate serves one outcome: it must be set again before another load that should report
  // back.
  m_delegate.reset();
  dropRequest();
}

void TKTrainOrdersHandler::vgRequestFailed(VGRequestHandler* request, unsigned int code) {
  KWRef<TKTrainOrdersHandler> self = KWRef<TKTrainOrdersHandler>::retain(this);
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(request);
  const bool points = request && request->getTag() == kTagPostPoints;
  KWLog::log("\n LOG: train request failed with %u (%d)", code, m_retryCount);
  // The first failure raises the count to 1 and the second to 2, each sending again; the third
  // ends it, so there are three sends at most. A refusal such as 1014 ends it at once.
  if (!isRefusal(code) && m_retryCount < kRetries) {
    ++m_retryCount;
    // Must leave kStatusInFlight before sending again, or the guard at the top of either send
    // would return without doing anything. The delegate is kept for the new try.
    m_status = kStatusFailed;
    if (points) {
      postTrainPointsToServer();
    } else {
      sendRequestToServer();
    }
    return;
  }
  // Back to 0, so the next send asked for from outside has its full number of tries.
  m_retryCount = 0;
  m_status = kStatusFailed;
  dropRequest();
  m_delegate.reset();
}
