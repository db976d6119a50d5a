// TKGameStateDelegate: told when a forced post of the own farm's changes has reached the server.
#pragma once

class VGRequestHandler;

class TKGameStateDelegate {
 public:
  virtual ~TKGameStateDelegate() = default;
  virtual void tkRequestSucess(VGRequestHandler* request) = 0;
  // Never called by the post handler; kept for the implementers' own requests.
  virtual void tkRequestFailed(VGRequestHandler* request, unsigned int statusCode) = 0;
};
