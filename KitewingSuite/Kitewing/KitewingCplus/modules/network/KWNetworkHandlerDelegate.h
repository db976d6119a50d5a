// What a requester implements to hear about its request: success, failure with a status code,
// and the acceptance step for a finished download and for a fetched reply with the server's hash.
#pragma once

#include <string>

#include "KWResponse.h"

class KWNetworkHandlerDelegate {
 public:
  // The reply arrived and the acceptance step took it.
  virtual void webResponseSucess(KWResponse* response) = 0;
  virtual void webResponseFailure(KWResponse* response, kKWResponseStatusCode code) = 0;
  // Acceptance of a finished download; false turns it into failure 7.
  virtual bool webAuthResponse(KWResponse* response) = 0;
  // Acceptance of a fetched reply with the hash the server sent (empty when none came).
  virtual bool webAuthResponse(KWResponse* response, const std::string& serverHash) = 0;

 protected:
  ~KWNetworkHandlerDelegate() = default;
};
