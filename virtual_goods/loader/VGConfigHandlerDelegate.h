// What the owner of the configuration request hears: the reply was taken, or the failure with
// its display text and loader failure code.
#pragma once

#include <string>

class VGConfigHandler;

class VGConfigHandlerDelegate {
 public:
  virtual ~VGConfigHandlerDelegate() = default;
  virtual void configHandlerSuccess(VGConfigHandler* handler) = 0;
  virtual void configHandlerFailed(VGConfigHandler* handler, const std::string& message, int code) = 0;
};
