// TKAskHelpHandler: one help request to the game server (ask a friend, help a neighbour, send a
// gift, cancel). Its kind picks the server path through a virtual getter, so each help feature
// derives a handler that supplies its paths. The body may carry the pending game-state changes:
// they are taken when the request is sent and filed back into the pending changes on any
// outcome but success, so a help request never loses farm changes. A transport failure is
// resent once; a second one restarts the game after writing the changes to the local file.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"
#include "virtual_goods/network/VGRequestHandlerDelegate.h"

class KWMap;
class TKAskHelpManager;
class VGRequestHandler;

// The kind of a help request; also the server request's tag.
enum helpRequestTag : int {
  kHelpRequestNone = 0,
  kHelpRequestAskForHelp = 1,
  kHelpRequestDoHelp = 2,
  kHelpRequestRemoveFromServer = 3,
  kHelpRequestSendGift = 4,
  kHelpRequestHelp = 5,
  kHelpRequestCancelAll = 6,
};

// What a finished request hands its manager: 0, or the server's refusal code.
enum tk_kHelpRequestErrorCode : int {
  kHelpRequestSuccess = 0,
  kHelpRequestAlreadyProcessed = 1013,
  kHelpRequestNotFound = 1014,
  kHelpRequestRefused1015 = 1015,
  kHelpRequestRefused1016 = 1016,
};

class TKAskHelpHandler : public engine::Ref, public VGRequestHandlerDelegate {
 public:
  enum State : int { kStateBuilt = 0, kStateSucceeded = 1, kStateFailed = 2, kStateInFlight = 3 };

  explicit TKAskHelpHandler(helpRequestTag kind = kHelpRequestNone);
  ~TKAskHelpHandler() override;

  // The server path of each kind; "" in the base.
  virtual std::string getAskForHelpFunction() { return ""; }
  virtual std::string getRemoveFromServerFunction() { return ""; }
  virtual std::string getHelpRequestFunction() { return ""; }
  virtual std::string getDoHelpRequestFunction() { return ""; }
  virtual std::string getSendGiftRequestFunction() { return ""; }
  virtual std::string getCancelAllRequestFunction() { return ""; }

  // Takes over the caller's reference to data (may be null) as the request's own data; with
  // withDelta the pending game-state changes join the body when the request is sent. True.
  bool prepareDeltaToPostWR(KWMap* data, bool withDelta);
  // Stores every present top-level value of source in target (made when absent and source has
  // entries), replacing a key of the same name; returns target. Nested maps are not merged.
  static KWMap* mergeTwoMaps(KWMap* target, KWMap* source);

  void setPosition(const engine::Point& position) { m_position = position; }
  const engine::Point& getPosition() const { return m_position; }
  // The manager told of the outcome; watched, not retained: reads null once the manager is gone.
  void setDelegate(TKAskHelpManager* delegate);
  TKAskHelpManager* getDelegate() const { return m_delegate.get(); }

  // Posts the body on the kind's path; nothing while the request is in flight.
  void sendRequestToServer();
  void vgRequestSucess(VGRequestHandler* request) override;
  void vgRequestFailed(VGRequestHandler* request, unsigned int code) override;

  helpRequestTag getKind() const { return m_kind; }
  int getState() const { return m_state; }
  int getRetryCount() const { return m_retryCount; }
  // The body last sent (lent), or null before the first send.
  KWMap* getPostData() const { return m_postData.get(); }
  // The kind's path, "" for an unknown kind.
  std::string getPath();

  // A transport failure is resent this many times before the game restarts.
  static constexpr int kResends = 1;

 private:
  void buildBody();
  void giveBackTakenDelta();
  void restartAfterFailures();
  static KWMap* responseOf(VGRequestHandler* request);

  engine::WeakPtr<TKAskHelpManager> m_delegate;
  int m_retryCount = 0;
  KWRef<KWMap> m_data;
  bool m_withDelta = false;
  KWRef<KWMap> m_takenDelta;
  KWRef<KWMap> m_postData;
  KWRef<VGRequestHandler> m_request;
  int m_state = kStateBuilt;
  helpRequestTag m_kind;
  engine::Point m_position;
};
