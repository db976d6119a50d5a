// What a requester of the game server is told when its request ends: success when the reply
// passed the hash check and its envelope says so, otherwise the failure code.
#pragma once

class VGRequestHandler;

class VGRequestHandlerDelegate {
 public:
  virtual ~VGRequestHandlerDelegate() = default;
  virtual void vgRequestSucess(VGRequestHandler* handler) = 0;
  virtual void vgRequestFailed(VGRequestHandler* handler, unsigned int code) = 0;
};
