// What the requester of a friend-code request implements: the identity service's answer, after
// the manager's delay. A requester that goes away is never called afterwards.
#pragma once

#include <string>

class TesseraNetworkDelegate {
 public:
  virtual ~TesseraNetworkDelegate();

  // Status code 200.
  virtual void webResponseSuccess(const std::string& reply, int statusCode) = 0;
  // Any other status code, whatever the reply holds.
  virtual void webResponseFailure(const std::string& reply, int statusCode) = 0;
};
