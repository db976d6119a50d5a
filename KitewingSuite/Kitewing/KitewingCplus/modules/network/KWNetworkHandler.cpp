// The handler's life in the request table and the routing of results to its delegate.
#include "KWNetworkHandler.h"

#include "KWJResponse.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KWNetworkBridge.h"
#include "KWRequest.h"
#include "KWRequestDownloader.h"

// A handler takes its id when built, enters the table in start(), and is found there by the bridge
// when a result arrives. The result methods store or release the data, set the state back to 0 and
// call the delegate, with an acceptance step before a success. They leave the handler in the
// table, which keeps its reference until invalidate() or removeNetworkHandlerFromMap() drops it.
// One mutex guards the id sequence and the table, and it is not held while Java or a delegate is
// called.
int KWNetworkHandler::sNetworkObjectIdSeq_ = 0;
std::mutex KWNetworkHandler::sNetworkObjectIdMutex_;
KWMapI* KWNetworkHandler::sNetworkHandlerMap_ = new KWMapI();

KWNetworkHandler* KWNetworkHandler::getNewInstance(KWNetworkHandlerDelegate* delegate,
                                                   KWRequest* request) {
  if (!delegate || !request) return nullptr;
  return new KWNetworkHandler(delegate, nullptr, request);
}

// The overload is chosen by the pointer's declared type: a progress delegate passed as a plain
// KWNetworkHandlerDelegate* gets no progress.
KWNetworkHandler* KWNetworkHandler::getNewInstance(KWDownloaderProgressDelegate* delegate,
                                                   KWRequest* request) {
  if (!delegate || !request) return nullptr;
  return new KWNetworkHandler(delegate, delegate, request);
}

// The response is built before m_delegate and m_request are set, so its constructor must not read
// them through this. The delegate is not retained and has to stay alive until invalidate() or the
// handler's end.
KWNetworkHandler::KWNetworkHandler(KWNetworkHandlerDelegate* delegate,
                                   KWDownloaderProgressDelegate* progress, KWRequest* request)
    : m_requestId(nextRequestId()),
      m_response(new KWResponse(this, request)),
      m_delegate(delegate),
      m_progressDelegate(progress),
      m_request(request) {
  m_request->retain();
}

KWNetworkHandler::~KWNetworkHandler() {
  m_response->release();
  m_request->release();
  if (m_responseData) m_responseData->release();
}

// Ids run 1, 2, ..., 2147483647 and then continue at 2.
int KWNetworkHandler::nextRequestId() {
  std::lock_guard<std::mutex> lock(sNetworkObjectIdMutex_);
  ++sNetworkObjectIdSeq_;
  int id = sNetworkObjectIdSeq_;
  // The reset follows the copy, so 2147483647 is still handed out and the next call goes from 1 to
  // 2. Without it the next increment would overflow.
  if (sNetworkObjectIdSeq_ == 2147483647) sNetworkObjectIdSeq_ = 1;
  return id;
}

// A seq of 2147483647 must not be set, because nextRequestId() increments before it tests the
// limit.
int KWNetworkHandler::exchangeRequestIdSeqForTesting(int seq) {
  std::lock_guard<std::mutex> lock(sNetworkObjectIdMutex_);
  int old = sNetworkObjectIdSeq_;
  sNetworkObjectIdSeq_ = seq;
  return old;
}

void KWNetworkHandler::start() {
  m_handlerState = 1;
  {
    // Filing comes before the send, since a result whose id is not in the table is dropped. The
    // block ends the lock before the call into Java.
    std::lock_guard<std::mutex> lock(sNetworkObjectIdMutex_);
    sNetworkHandlerMap_->setKeyValue(m_requestId, this);
  }
  kKWResponseStatusCode sent = m_request->getRequestType() == kKWRequestTypeDownload
                                   ? downloadJNI(m_requestId, m_request)
                                   : fetchJNI(m_requestId, m_request);
  // The delegate hears of the failure only after start() has returned, and the state stays 1 until
  // then.
  if (sent != kKWResponseStatusOK) postNetworkFailureForNextFrame(m_requestId, sent);
}

void KWNetworkHandler::invalidate() {
  m_handlerState = 0;
  if (m_request->getRequestType() == kKWRequestTypeFetch) {
    invalidateFetcherWithTagJNI(m_requestId);
  } else if (m_request->getRequestType() == kKWRequestTypeDownload) {
    invalidateDownloaderWithTagJNI(m_requestId);
  }
  // A null delegate means an earlier call has already done the rest; only the cancellation is sent
  // again.
  if (!m_delegate) return;
  m_delegate = nullptr;
  m_progressDelegate = nullptr;
  // The caller still holds its own reference, so the table's release cannot free this object.
  removeNetworkHandlerFromMap(m_requestId);
}

KWNetworkHandler* KWNetworkHandler::getNetworkHandlerFromMap(int requestId) {
  std::lock_guard<std::mutex> lock(sNetworkObjectIdMutex_);
  // The cast holds because start() alone files objects here, and it files handlers.
  return static_cast<KWNetworkHandler*>(sNetworkHandlerMap_->getValueForKey(requestId));
}

KWNetworkHandler* KWNetworkHandler::getNetworkHandlerFromMapR(int requestId) {
  std::lock_guard<std::mutex> lock(sNetworkObjectIdMutex_);
  auto* handler = static_cast<KWNetworkHandler*>(sNetworkHandlerMap_->getValueForKey(requestId));
  if (handler) handler->retain();
  return handler;
}

void KWNetworkHandler::removeNetworkHandlerFromMap(int requestId) {
  KWObject* removed = nullptr;
  {
    std::lock_guard<std::mutex> lock(sNetworkObjectIdMutex_);
    removed = sNetworkHandlerMap_->getValueForKey(requestId);
    if (!removed) return;
    // This extra reference keeps the deletion below from destroying the handler under the lock.
    // std::mutex is not recursive, so a destructor that came back to the table would deadlock.
    removed->retain();
    sNetworkHandlerMap_->deleteValueForKey(requestId);
  }
  // The last reference may go here; the handler is destroyed outside the mutex.
  removed->release();
}

// The pointer is lent and ends with the stored data, when that is replaced or the handler is
// destroyed.
const char* KWNetworkHandler::getResponseData() const {
  return m_responseData ? m_responseData->getResponseData() : nullptr;
}

// Takes over the caller's reference without retaining. Passing the stored object again must change
// nothing, as releasing it first could leave a dangling pointer.
void KWNetworkHandler::takeResponseData(KWJResponse* data) {
  if (m_responseData == data) return;
  if (m_responseData) m_responseData->release();
  m_responseData = data;
}

// Success or failure 7 after the acceptance step, unless the step invalidated the handler.
void KWNetworkHandler::reportAccepted(bool accepted) {
  KWNetworkHandlerDelegate* delegate = m_delegate;
  if (!delegate) return;
  if (accepted) {
    delegate->webResponseSucess(m_response);
  } else {
    // The refused data stays stored, so getResponseData() still returns it during this callback.
    delegate->webResponseFailure(m_response, kKWResponseStatusAuthFailed);
  }
}

void KWNetworkHandler::webResponseSucess(void* data) {
  m_handlerState = 0;
  auto* received = static_cast<KWJResponse*>(data);
  if (m_request->getRequestType() == kKWRequestTypeDownload) {
    if (received) received->release();
    // A download's data becomes its path: "/files/" and "a.json" give "/files/a.json".
    received = new KWJResponse(static_cast<KWRequestDownloader*>(m_request)->getFullPath());
  }
  takeResponseData(received);
  if (!m_delegate) return;
  reportAccepted(m_delegate->webAuthResponse(m_response));
}

void KWNetworkHandler::webResponseSucess(void* data, const std::string& serverHash) {
  m_handlerState = 0;
  // The data is taken before the delegate test, so a reply reaching an invalidated handler is
  // still released with it.
  takeResponseData(static_cast<KWJResponse*>(data));
  if (!m_delegate) return;
  reportAccepted(m_delegate->webAuthResponse(m_response, serverHash));
}

void KWNetworkHandler::webResponseFailure(void* data, kKWResponseStatusCode code) {
  m_handlerState = 0;
  if (data) static_cast<KWJResponse*>(data)->release();
  if (m_delegate) m_delegate->webResponseFailure(m_response, code);
}

void KWNetworkHandler::webResponseProgress(void* /*data*/, long long first, long long second,
                                           int value) {
  if (m_progressDelegate) m_progressDelegate->webResponseProgress(m_response, first, second, value);
}
