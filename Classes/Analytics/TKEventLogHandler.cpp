// One currency record, one request to the log server, at most one resend.
#include "TKEventLogHandler.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "TKEventLogManager.h"
#include "virtual_goods/network/VGRequestHandler.h"

namespace {
// Posts one record and survives one failure before giving up. The send marks the handler as
// sending and starts a request with the handler as its delegate; the answer arrives in one of the
// two callbacks, which either sends again or ends in finish, where the queue is told.
const char kPath[] = "logBatchJson";
const int kTag = 1;
}  // namespace

TKEventLogHandler::TKEventLogHandler() = default;

TKEventLogHandler::TKEventLogHandler(KWMap* record) : m_record(KWRef<KWMap>::retain(record)) {}

TKEventLogHandler::~TKEventLogHandler() { dropRequest(); }

void TKEventLogHandler::setDelegate(TKEventLogManager* queue) { m_queue = queue; }

void TKEventLogHandler::dropRequest() {
  if (!m_request) return;
  m_request->invalidate();
  m_request.reset();
}

void TKEventLogHandler::sendRequestToServer() {
  if (m_state == kStateSending) return;
  m_state = kStateSending;
  dropRequest();
  // The record carries the device's id: only its subject goes to the log.
  KWLog::log("\n LOG: Function :%s", kPath);
  KWLog::log("\n LOG: Posted Data  :%s record %d",
             m_record ? m_record->getStringValueForKey("subject", "").c_str() : "no",
             m_record ? m_record->getIntValueForKey("log_count", 0) : 0);
  m_request = KWMakeRef<VGRequestHandler>(this, kPath, kTag, kKWRequestMethodPost, true);
  m_request->start(m_record.get());
}

void TKEventLogHandler::vgRequestSucess(VGRequestHandler*) {
  // Finishing makes the queue remove this handler, which may drop the last outside reference; self
  // keeps it alive until the callback returns.
  engine::RefPtr<TKEventLogHandler> self = engine::RefPtr<TKEventLogHandler>::retain(this);
  finish(kStateSent);
}

void TKEventLogHandler::vgRequestFailed(VGRequestHandler*, unsigned int statusCode) {
  engine::RefPtr<TKEventLogHandler> self = engine::RefPtr<TKEventLogHandler>::retain(this);
  // A first failure with 500 raises the count to 1 and resends; a second raises it to 2 and
  // finishes. Code 1111 finishes without counting.
  if (statusCode != kCodeNoResend && ++m_resendCount <= 1) {
    // The state must leave kStateSending first, or the resend would return at its own guard.
    m_state = kStateFailed;
    sendRequestToServer();
    return;
  }
  finish(kStateFailed);
}

void TKEventLogHandler::finish(int32_t state) {
  m_resendCount = 0;
  m_state = state;
  m_record.reset();
  dropRequest();
  // Told last, because the queue starts the next handler from inside this call.
  if (TKEventLogManager* queue = m_queue.get()) queue->handlerCallback(this);
}
