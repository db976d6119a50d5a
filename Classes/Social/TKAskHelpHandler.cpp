// TKAskHelpHandler: the body, the send, the resend and the outcome of one help request.
#include "TKAskHelpHandler.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "TKAskHelpManager.h"
#include "virtual_goods/network/VGRequestHandler.h"
#include "virtual_goods/network/VGResponse.h"

TKAskHelpHandler::TKAskHelpHandler(helpRequestTag kind) : m_kind(kind) {}

TKAskHelpHandler::~TKAskHelpHandler() {
  if (m_request) m_request->invalidate();
}

void TKAskHelpHandler::setDelegate(TKAskHelpManager* delegate) { m_delegate = delegate; }

bool TKAskHelpHandler::prepareDeltaToPostWR(KWMap* data, bool withDelta) {
  giveBackTakenDelta();
  m_data = KWRef<KWMap>::adopt(data);
  m_withDelta = withDelta;
  return true;
}

KWMap* TKAskHelpHandler::mergeTwoMaps(KWMap* target, KWMap* source) {
  if (!source || source->count() == 0) return target;
  if (!target) target = new KWMap();
  for (const auto& entry : *source)
    if (entry.second) target->setKeyValue(entry.first, entry.second);
  return target;
}

std::string TKAskHelpHandler::getPath() {
  switch (m_kind) {
    case kHelpRequestAskForHelp:
      return getAskForHelpFunction();
    case kHelpRequestDoHelp:
      return getDoHelpRequestFunction();
    case kHelpRequestRemoveFromServer:
      return getRemoveFromServerFunction();
    case kHelpRequestSendGift:
      return getSendGiftRequestFunction();
    case kHelpRequestHelp:
      return getHelpRequestFunction();
    case kHelpRequestCancelAll:
      return getCancelAllRequestFunction();
    case kHelpRequestNone:
      break;
  }
  return "";
}

// The pending changes are taken only now, so what was recorded while the request waited in the
// queue travels with it; a resend keeps the body it was first sent with.
void TKAskHelpHandler::buildBody() {
  if (m_postData) return;
  if (m_withDelta) {
    TKDeltaManager* delta = TKDeltaManager::sharedDeltaManager();
    m_takenDelta = KWRef<KWMap>::adopt(delta->getGameStateDeltaR());
    delta->resetDelta();
  }
  KWMap* body = mergeTwoMaps(nullptr, m_takenDelta.get());
  body = mergeTwoMaps(body, m_data.get());
  m_postData = body ? KWRef<KWMap>::adopt(body) : KWMakeRef<KWMap>();
}

void TKAskHelpHandler::giveBackTakenDelta() {
  if (m_takenDelta) TKDeltaManager::sharedDeltaManager()->restoreUnsentBody(m_takenDelta.get());
  m_takenDelta = KWRef<KWMap>();
  m_postData = KWRef<KWMap>();
}

void TKAskHelpHandler::sendRequestToServer() {
  if (m_state == kStateInFlight) return;
  m_state = kStateInFlight;
  if (m_request) {
    m_request->invalidate();
    m_request = KWRef<VGRequestHandler>();
  }
  const std::string path = getPath();
  buildBody();
  KWLog::log("\n LOG: Function :%s", path.c_str());
  KWLog::log("\n LOG: Posted Data  :%s", KWJsonUtil::getStringFromMap(m_postData.get()).c_str());
  m_request = KWRef<VGRequestHandler>::adopt(new VGRequestHandler(this, path, m_kind, kKWRequestMethodPost, false));
  // The request may answer before start returns; hold it until then.
  KWRef<VGRequestHandler> keep = m_request;
  keep->start(m_postData.get());
}

KWMap* TKAskHelpHandler::responseOf(VGRequestHandler* request) {
  VGResponse* response = request ? request->getResponse() : nullptr;
  return response ? asKWMap(response->getResponseMap()) : nullptr;
}

void TKAskHelpHandler::vgRequestSucess(VGRequestHandler* request) {
  engine::RefPtr<TKAskHelpHandler> self = engine::RefPtr<TKAskHelpHandler>::retain(this);
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(request);
  m_retryCount = 0;
  m_state = kStateSucceeded;
  // The server kept the changes the body carried.
  m_takenDelta = KWRef<KWMap>();
  if (TKAskHelpManager* manager = m_delegate.get())
    manager->askHelpSuccessCallback(this, responseOf(request), kHelpRequestSuccess, request ? request->getTag() : m_kind);
}

void TKAskHelpHandler::vgRequestFailed(VGRequestHandler* request, unsigned int code) {
  engine::RefPtr<TKAskHelpHandler> self = engine::RefPtr<TKAskHelpHandler>::retain(this);
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(request);
  const int tag = request ? request->getTag() : m_kind;
  m_state = kStateFailed;
  if (code >= kHelpRequestAlreadyProcessed && code <= kHelpRequestRefused1016) {
    m_retryCount = 0;
    // A refused request stored nothing: its changes go out with the next post.
    giveBackTakenDelta();
    TKAskHelpManager* manager = m_delegate.get();
    if (!manager) return;
    if (m_kind == kHelpRequestRemoveFromServer)
      manager->askHelpSuccessCallback(this, nullptr, kHelpRequestSuccess, tag);
    else
      manager->askHelpSuccessCallback(this, responseOf(request), static_cast<tk_kHelpRequestErrorCode>(code), tag);
    return;
  }
  ++m_retryCount;
  KWLog::log("\n LOG: help request failed with %u (%d)", code, m_retryCount);
  if (m_retryCount <= kResends) {
    sendRequestToServer();
    return;
  }
  restartAfterFailures();
}

// The restart reloads the state from the server; the changes the body carried survive in the
// local file, which the next start posts first.
void TKAskHelpHandler::restartAfterFailures() {
  giveBackTakenDelta();
  if (TKGameState* state = TKGameState::existingGameState()) state->saveGameState(0);
  TKGameRestartManager::getSharedInstance()->resetGame();
}
