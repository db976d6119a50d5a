// TKEventLogHandler: posts one currency record to the log server's "logBatchJson" and reports
// to its queue when it is done: after a success, after a failure with 1111, or after a second
// failure (the record is then dropped).
#pragma once

#include <cstdint>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "virtual_goods/network/VGRequestHandlerDelegate.h"
#include "platform/engine/Ref.h"

class KWMap;
class TKEventLogManager;
class VGRequestHandler;

class TKEventLogHandler : public engine::Ref, public VGRequestHandlerDelegate {
 public:
  // States of a handler.
  static constexpr int32_t kStateNew = 0;
  static constexpr int32_t kStateSent = 1;
  static constexpr int32_t kStateFailed = 2;
  static constexpr int32_t kStateSending = 3;
  // The failure code after which a record is not sent again.
  static constexpr unsigned int kCodeNoResend = 1111;

  TKEventLogHandler();
  // Retains the record.
  explicit TKEventLogHandler(KWMap* record);
  ~TKEventLogHandler() override;

  // Watched, not retained.
  void setDelegate(TKEventLogManager* queue);
  // Starts the post, unless one is in flight.
  void sendRequestToServer();

  void vgRequestSucess(VGRequestHandler* request) override;
  void vgRequestFailed(VGRequestHandler* request, unsigned int statusCode) override;

  int32_t getState() const { return m_state; }
  int32_t getResendCount() const { return m_resendCount; }
  KWMap* getRecord() const { return m_record.get(); }

 private:
  void dropRequest();
  // Releases the record and the request and tells the queue; the handler's last action.
  void finish(int32_t state);

  int32_t m_resendCount = 0;
  KWRef<KWMap> m_record;
  KWRef<VGRequestHandler> m_request;
  int32_t m_state = kStateNew;
  engine::WeakPtr<TKEventLogManager> m_queue;  // the manager queuing this handler
};
