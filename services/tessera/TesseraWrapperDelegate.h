// What a feature implements to hear from the partner services wrapper: the friends who play,
// the friend-code lookup's reply and the brackets of the SDK's own processes. A delegate that
// goes away stops being the wrapper's delegate, and a reply still waiting for it is dropped.
#pragma once

#include <string>

class TesseraWrapperDelegate {
 public:
  virtual ~TesseraWrapperDelegate();

  virtual void tesseraWrapperInstalledFriendsSuccess(const std::string& first, const std::string& second) {
    (void)first;
    (void)second;
  }
  virtual void tesseraProcessStarted() = 0;
  virtual void tesseraProcessEnded() = 0;
  virtual void onCompletion(const std::string& reply) { (void)reply; }
  virtual void onError() {}
};
