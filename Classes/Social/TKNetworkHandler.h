// TKNetworkHandler: one JSON request to the social server, with the game server's identifying
// headers and a checksum of its own; the reply must carry a matching response hash, and its
// "required" object decides between success and failure.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWNetworkHandlerDelegate.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWRequest.h"
#include "platform/engine/Ref.h"

class KWMap;
class KWNetworkHandler;
class KWResponse;
class TKNetworkHandlerDelegate;

class TKNetworkHandler : public KWObject, public KWNetworkHandlerDelegate {
 public:
  static constexpr int kTimeoutSeconds = 60;
  static constexpr unsigned int kStatusNoRequired = 102;

  // Both only store their arguments; nothing is sent.
  TKNetworkHandler(TKNetworkHandlerDelegate* delegate, const std::string& path, int tag);
  TKNetworkHandler(TKNetworkHandlerDelegate* delegate, const std::string& path, int tag, kKWRequestMethod method);
  ~TKNetworkHandler() override;

  // Builds and starts the request; ignored without a delegate or while a transfer runs. Only a
  // POST sends the map, as its JSON body. A request that cannot be made is reported failed at
  // once (7 without the social-server key, 8 when the transport gives none).
  virtual void start(KWMap* params);
  // Cancels the transfer and forgets the delegate; no callback follows.
  virtual void invalidate();

  void webResponseSucess(KWResponse* response) override;
  void webResponseFailure(KWResponse* response, kKWResponseStatusCode code) override;
  bool webAuthResponse(KWResponse* response) override;
  bool webAuthResponse(KWResponse* response, const std::string& serverHash) override;

  // SHA-256 over the user key, the body, the server time in seconds and the social-server key.
  static std::string checksumFor(const std::string& userKey, const std::string& body, int64_t serverTime,
                                 const std::string& key);

  int getTag() const { return m_tag; }
  int getCurStatusCode() const { return m_curStatusCode; }
  // 1 while the transfer runs, 0 without one.
  int getHandlerState() const;
  // The parsed reply (lent), or null.
  KWMap* getResponse() const { return m_reply.get(); }

 private:
  void dropNetworkHandler();
  void reportStartFailure(kKWResponseStatusCode code);
  bool keepReply(const char* data);

  // Watched: the delegate usually holds this request and may go first. One that is no engine
  // object calls invalidate() before it goes.
  engine::WeakPtr<TKNetworkHandlerDelegate> m_delegate;
  std::string m_path;
  int m_tag = 0;
  int m_curStatusCode = 0;
  kKWRequestMethod m_method = kKWRequestMethodGet;
  KWRef<KWNetworkHandler> m_networkHandler;
  KWRef<KWMap> m_reply;
};
