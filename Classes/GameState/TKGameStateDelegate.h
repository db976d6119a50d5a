// TKGameStateDelegate: told when a forced post of the own farm's changes has reached the server,
// or when it has been given up (after its retry, or on a login from another device).
#pragma once

class VGRequestHandler;

class TKGameStateDelegate {
 public:
  virtual ~TKGameStateDelegate() = default;
  virtual void tkRequestSucess(VGRequestHandler* request) = 0;
  virtual void tkRequestFailed(VGRequestHandler* request, unsigned int statusCode) = 0;
};
