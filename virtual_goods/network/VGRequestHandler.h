// One signed request to the game server (or to the log server): builds the URL, the JSON body
// and the identifying headers, sends it through a network handler, checks the server's
// response hash, parses the envelope and tells the delegate.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWNetworkHandlerDelegate.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWRequest.h"

class KWMap;
class KWNetworkHandler;
class KWResponse;
class VGRequestHandlerDelegate;
class VGResponse;

class VGRequestHandler : public KWObject, public KWNetworkHandlerDelegate {
 public:
  static constexpr int kTimeoutSeconds = 60;
  static constexpr unsigned int kHashRefused = 7;

  // A GET to the game server.
  VGRequestHandler(VGRequestHandlerDelegate* delegate, const std::string& path, int tag);
  VGRequestHandler(VGRequestHandlerDelegate* delegate, const std::string& path, int tag,
                   kKWRequestMethod method, bool logServer);
  ~VGRequestHandler() override;

  // Sends the request; only a POST sends the map, as its JSON body. The map is only read.
  virtual void start(KWMap* params);
  // Cancels the transfer and forgets the delegate; later starts do nothing.
  virtual void invalidate();

  void webResponseSucess(KWResponse* response) override;
  void webResponseFailure(KWResponse* response, kKWResponseStatusCode code) override;
  bool webAuthResponse(KWResponse* response) override;
  bool webAuthResponse(KWResponse* response, const std::string& serverHash) override;

  // True when serverHash is the SHA-256 of the shared request salt followed by the reply.
  // Every fetched reply from the game server passes this check before it is read.
  static bool isReplyAuthentic(const char* reply, const std::string& serverHash);

  int getTag() const;
  VGResponse* getResponse() const;
  int getCurStatusCode() const;
  int getHandlerState() const;

 private:
  void dropNetworkHandler();
  void setReply(VGResponse* reply);

  VGRequestHandlerDelegate* delegate_ = nullptr;
  std::string path_;
  int tag_ = 0;
  int curStatusCode_ = 0;
  kKWRequestMethod method_;
  bool logServer_ = false;
  KWNetworkHandler* networkHandler_ = nullptr;
  VGResponse* reply_ = nullptr;
};
