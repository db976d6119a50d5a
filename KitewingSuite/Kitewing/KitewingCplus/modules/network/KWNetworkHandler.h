// Runs one request through the app's Java network class and routes its result to one delegate.
// While it runs, the handler sits in a process-wide table under its request id, because the Java
// side reports results only by id.
#pragma once

#include <mutex>
#include <string>

#include "KWDownloaderProgressDelegate.h"
#include "KWNetworkHandlerDelegate.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KWResponse.h"

class KWJResponse;
class KWMapI;
class KWRequest;

class KWNetworkHandler : public KWObject {
 public:
  // Null when either argument is null; otherwise a new handler (one reference, the caller's)
  // that retains the request and takes the next request id.
  static KWNetworkHandler* getNewInstance(KWNetworkHandlerDelegate* delegate, KWRequest* request);
  static KWNetworkHandler* getNewInstance(KWDownloaderProgressDelegate* delegate,
                                          KWRequest* request);
  ~KWNetworkHandler() override;

  // Files the handler in the table and hands the request to the Java side. A request the Java
  // side cannot take fails on the next frame (8 when it cannot be started, 5 when its headers or
  // parameters are refused).
  void start();
  // Asks the Java side to cancel; the first call also stops every later report and takes the
  // handler out of the table.
  void invalidate();

  // Look-up (lent, null when absent) and removal, under the table mutex.
  static KWNetworkHandler* getNetworkHandlerFromMap(int requestId);
  static void removeNetworkHandlerFromMap(int requestId);
  // The handler under the id, retained under the table mutex so that it outlives the caller's
  // use even when its owner drops it meanwhile; the caller releases it.
  static KWNetworkHandler* getNetworkHandlerFromMapR(int requestId);

  int getRequestId() const { return m_requestId; }
  KWRequest* getRequest() const { return m_request; }
  KWResponse* getResponse() const { return m_response; }
  // The reply bytes (fetch) or the file path (download), or null before a success.
  const char* getResponseData() const;
  // Failures travel as the failure callback's code only.
  int getStatusCode() const { return 0; }
  // 1 from start until a result arrives or the handler is invalidated, else 0.
  int getHandlerState() const { return m_handlerState; }
  int getTag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }

  // The Java side's results; data is a KWJResponse taken over by the handler, or null.
  virtual void webResponseSucess(void* data);
  virtual void webResponseSucess(void* data, const std::string& serverHash);
  virtual void webResponseFailure(void* data, kKWResponseStatusCode code);
  virtual void webResponseProgress(void* data, long long first, long long second, int value);

  // Tests: sets the id sequence (the last id handed out) under the table mutex; the old value.
  static int exchangeRequestIdSeqForTesting(int seq);

 private:
  // The id sequence and the table of running handlers (which retains each handler), reached only
  // under the one mutex.
  static int sNetworkObjectIdSeq_;
  static std::mutex sNetworkObjectIdMutex_;
  static KWMapI* sNetworkHandlerMap_;

  KWNetworkHandler(KWNetworkHandlerDelegate* delegate, KWDownloaderProgressDelegate* progress,
                   KWRequest* request);
  static int nextRequestId();
  void takeResponseData(KWJResponse* data);
  void reportAccepted(bool accepted);

  int m_requestId;
  int m_tag = 0;
  KWResponse* m_response;
  KWNetworkHandlerDelegate* m_delegate;
  KWDownloaderProgressDelegate* m_progressDelegate;
  KWRequest* m_request;
  KWJResponse* m_responseData = nullptr;
  int m_handlerState = 0;
};
