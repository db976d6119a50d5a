// What every network callback hands its delegate: the handler that ran the request, the request,
// and the transport status vocabulary with its fixed English texts.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWNetworkHandler;
class KWRequest;

// Any int may arrive from the Java side, so the type holds every int value.
enum kKWResponseStatusCode : int {
  kKWResponseStatusNotInitialized = 0,
  kKWResponseStatusOK = 1,
  kKWResponseStatusServerError = 2,
  kKWResponseStatusNoInternet = 3,
  kKWResponseStatusCancelled = 4,
  kKWResponseStatusInvalidRequest = 5,
  kKWResponseStatusTimeout = 6,
  kKWResponseStatusAuthFailed = 7,
  kKWResponseStatusStartFailed = 8,
  kKWResponseStatusEmptyData = 9,
  kKWResponseStatusFileWriteFailed = 10,
};

class KWResponse : public KWObject {
 public:
  // Neither is retained: the handler owns this response and holds the request.
  KWResponse(KWNetworkHandler* handler, KWRequest* request);

  KWNetworkHandler* getNetworkHandler() const { return m_networkHandler; }
  KWRequest* getRequest() const { return m_request; }
  // The handler's status code; 0 without a handler.
  int getStatusCode() const;
  // The fixed text of getStatusCode().
  const char* getResponseMessage() const;

  // The fixed text of any code; unknown codes share one text.
  static const char* getMessageForStatusCode(int code);

 private:
  KWNetworkHandler* m_networkHandler;
  KWRequest* m_request;
};
