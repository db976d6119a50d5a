// TKNetworkHandlerDelegate: the result of a social-server request.
#pragma once

class TKNetworkHandler;

class TKNetworkHandlerDelegate {
 public:
  virtual ~TKNetworkHandlerDelegate() = default;
  virtual void tkRequestSucess(TKNetworkHandler* handler) = 0;
  virtual void tkRequestFailed(TKNetworkHandler* handler, unsigned int statusCode) = 0;
};
