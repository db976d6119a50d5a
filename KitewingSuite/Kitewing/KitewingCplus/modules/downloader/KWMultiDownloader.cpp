// The batch: up to three transfers at once, each completion starting the next, one report at the
// end. Counters and the handler table change only under the shared lock, which is never held
// while starting or invalidating a handler or while calling the delegate.
#include "KWMultiDownloader.h"

#include <set>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWAppHooks.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWNetworkHandler.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWRequestDownloader.h"

std::mutex KWMultiDownloader::sDownloaderMutex_;

KWMultiDownloader* KWMultiDownloader::getNewInstance(KWMultiDownloaderDelegate* delegate,
                                                     KWArray* requests) {
  if (!delegate || !requests) return nullptr;
  auto* downloader = new KWMultiDownloader(delegate);
  std::set<std::string> paths;
  for (int i = 0; i < requests->count(); ++i) {
    auto* request = dynamic_cast<KWRequestDownloader*>(requests->getValueAtIndex(i));
    if (!request || !paths.insert(request->getFullPath()).second) continue;
    KWNetworkHandler* handler = KWNetworkHandler::getNewInstance(downloader, request);
    downloader->addRequestHandler(handler);
    handler->release();
  }
  return downloader;
}

KWMultiDownloader::KWMultiDownloader(KWMultiDownloaderDelegate* delegate)
    : m_handlers(new KWMapI()), m_delegate(delegate) {}

KWMultiDownloader::~KWMultiDownloader() {
  // An owner that forgot invalidate must not leave handlers reporting to freed memory.
  if (!m_invalidated) invalidate();
  m_handlers->release();
}

void KWMultiDownloader::addRequestHandler(KWNetworkHandler* handler) {
  m_handlers->setKeyValue(m_nextBatchIndex++, handler);
}

// A finished batch started again (the resource download retries this way) sends only the
// handlers still in the table, which are the ones that failed: each keeps its batch index as its
// tag and its request id, and total counts only them.
void KWMultiDownloader::start() {
  std::vector<KWNetworkHandler*> toStart;
  {
    std::lock_guard<std::mutex> lock(sDownloaderMutex_);
    if (m_handlerState == kStateRunning || m_invalidated) return;
    m_round.clear();
    m_reported.clear();
    for (const auto& entry : *m_handlers) m_round.push_back(entry.first);
    if (m_round.empty()) return;
    m_lastFailedStatusCode = 0;
    m_handlerState = kStateRunning;
    m_succeeded = 0;
    m_total = static_cast<int>(m_round.size());
    m_processed = 0;
    m_started = 0;
    while (m_started < kMaxRunning) {
      KWNetworkHandler* handler = takeNextToStartLocked();
      if (!handler) break;
      toStart.push_back(handler);
    }
  }
  for (KWNetworkHandler* handler : toStart) {
    handler->start();
    handler->release();
  }
}

KWNetworkHandler* KWMultiDownloader::takeNextToStartLocked() {
  if (m_started >= m_total) return nullptr;
  int index = m_round[static_cast<size_t>(m_started)];
  ++m_started;
  auto* handler = static_cast<KWNetworkHandler*>(m_handlers->getValueForKey(index));
  if (!handler) return nullptr;
  handler->setTag(index);
  handler->retain();
  return handler;
}

void KWMultiDownloader::invalidate() {
  std::vector<KWNetworkHandler*> handlers;
  {
    std::lock_guard<std::mutex> lock(sDownloaderMutex_);
    m_invalidated = true;
    for (const auto& entry : *m_handlers) {
      auto* handler = static_cast<KWNetworkHandler*>(entry.second);
      handler->retain();
      handlers.push_back(handler);
    }
  }
  for (KWNetworkHandler* handler : handlers) {
    handler->invalidate();
    handler->release();
  }
}

int KWMultiDownloader::getLastFailedStatusCode() const {
  std::lock_guard<std::mutex> lock(sDownloaderMutex_);
  return m_lastFailedStatusCode;
}

int KWMultiDownloader::getHandlerState() const {
  std::lock_guard<std::mutex> lock(sDownloaderMutex_);
  return m_handlerState;
}

// A handler's report counts once per round, and only while the round runs: a transfer the Java
// side reports twice can neither be counted twice nor end the batch a second time.
bool KWMultiDownloader::isAwaitingReportLocked(KWResponse* response) const {
  if (m_handlerState != kStateRunning || m_invalidated || !response) return false;
  return m_reported.count(response->getNetworkHandler()->getTag()) == 0;
}

bool KWMultiDownloader::takeReportLocked(KWResponse* response) {
  if (!isAwaitingReportLocked(response)) return false;
  m_reported.insert(response->getNetworkHandler()->getTag());
  return true;
}

bool KWMultiDownloader::webAuthResponse(KWResponse* response) {
  {
    std::lock_guard<std::mutex> lock(sDownloaderMutex_);
    if (!isAwaitingReportLocked(response)) return false;
  }
  return m_delegate->authSubDownload(this, response);
}

// Downloads never come back as fetches; a fetched reply is taken only with a valid response
// hash, the same check as every game-server reply.
bool KWMultiDownloader::webAuthResponse(KWResponse* response, const std::string& serverHash) {
  KWNetworkHandler* handler = response ? response->getNetworkHandler() : nullptr;
  const char* data = handler ? handler->getResponseData() : nullptr;
  const auto& authentic = KWAppHooks::shared().isReplyAuthentic;
  if (!authentic || !authentic(data, serverHash)) return false;
  return webAuthResponse(response);
}

void KWMultiDownloader::webResponseSucess(KWResponse* response) {
  // The owner may drop this downloader inside a delegate call.
  KWRef<KWMultiDownloader> hold = KWRef<KWMultiDownloader>::retain(this);
  int total = 0;
  int succeeded = 0;
  {
    std::lock_guard<std::mutex> lock(sDownloaderMutex_);
    if (!takeReportLocked(response)) return;
    succeeded = ++m_succeeded;
    total = m_total;
  }
  m_delegate->responseProgress(this, total, succeeded);

  KWObject* done = nullptr;
  {
    std::lock_guard<std::mutex> lock(sDownloaderMutex_);
    int tag = response->getNetworkHandler()->getTag();
    done = m_handlers->getValueForKey(tag);
    if (done) {
      done->retain();
      m_handlers->deleteValueForKey(tag);
    }
  }
  if (done) {
    // The handler reporting this is kept alive by its callback until the report returns.
    static_cast<KWNetworkHandler*>(done)->invalidate();
    done->release();
  }
  stepForward();
}

void KWMultiDownloader::webResponseFailure(KWResponse* response, kKWResponseStatusCode code) {
  // The owner may drop this downloader inside a delegate call.
  KWRef<KWMultiDownloader> hold = KWRef<KWMultiDownloader>::retain(this);
  {
    std::lock_guard<std::mutex> lock(sDownloaderMutex_);
    if (!takeReportLocked(response)) return;
    if (code != kKWResponseStatusOK) m_lastFailedStatusCode = code;
  }
  stepForward();
}

void KWMultiDownloader::webResponseProgress(KWResponse* /*response*/, long long /*first*/,
                                            long long /*second*/, int /*value*/) {}

void KWMultiDownloader::stepForward() {
  KWNetworkHandler* next = nullptr;
  bool finished = false;
  {
    std::lock_guard<std::mutex> lock(sDownloaderMutex_);
    if (m_invalidated) return;
    ++m_processed;
    if (m_processed >= m_total) {
      finished = true;
    } else {
      next = takeNextToStartLocked();
    }
  }
  if (finished) {
    finishBatch();
    return;
  }
  if (next) {
    next->start();
    next->release();
  }
}

void KWMultiDownloader::finishBatch() {
  if (!m_delegate) return;
  int left = 0;
  {
    std::lock_guard<std::mutex> lock(sDownloaderMutex_);
    left = m_handlers->count();
  }
  if (left > 0) {
    {
      std::lock_guard<std::mutex> lock(sDownloaderMutex_);
      m_handlerState = kStateFailed;
    }
    m_delegate->responseFailure(this, left);
    return;
  }
  bool accepted = m_delegate->authResponse(this);
  {
    std::lock_guard<std::mutex> lock(sDownloaderMutex_);
    m_handlerState = accepted ? kStateSucceeded : kStateFailed;
  }
  if (accepted) {
    m_delegate->responseSucess(this);
  } else {
    m_delegate->responseFailure(this, kKWResponseStatusAuthFailed);
  }
}
