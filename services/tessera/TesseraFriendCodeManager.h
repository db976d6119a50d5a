// TesseraFriendCodeManager: the two requests of the invite-code feature to the partner SDK's
// identity service (the authentication with a typed friend code, then the friend request), and
// the delayed hand-back of the service's answer to the requester. Made with new by its user,
// which keeps it and ends it with release(). A node only so that it can be the target of the
// delayed delivery; it is never added to a scene.
#pragma once

#include <string>

#include "platform/engine/Node.h"

class TesseraNetworkDelegate;
namespace engine {
class Dictionary;
}  // namespace engine

class TesseraFriendCodeManager : public engine::Node {
 public:
  // The answer waits this long for its delivery.
  static constexpr float kDeliveryDelay = 5.0f;

  TesseraFriendCodeManager();
  ~TesseraFriendCodeManager() override;

  // A requester that goes away is forgotten by every manager, and a delivery waiting for it is
  // cancelled.
  static void delegateDestroyed(TesseraNetworkDelegate* delegate);

  // Both store the delegate and make this manager the one the service's answer reaches. The
  // parameters map text keys to text values, read in the order they were added; keys and
  // values are percent-encoded, so a typed code cannot add or change a parameter.
  // Authentication: "key=value&key=value" sent with the service address.
  void sendInitialAuthentication(TesseraNetworkDelegate* delegate, const engine::Dictionary* parameters,
                                 const std::string& address);
  // Friend request: the address, the values joined with "&", then the friends query.
  void sendFriendRequest(TesseraNetworkDelegate* delegate, const engine::Dictionary* parameters,
                         const std::string& address);

  // The service's answer to either request: kept (replacing an earlier one) and delivered once,
  // 5 seconds after the first answer that found no delivery pending.
  void webResponseCompleted(const std::string& reply, int statusCode);
  // The delivery: status 200 is a success, every other code a failure.
  void deliverMessageBack(float dt);

  TesseraNetworkDelegate* getDelegate() const { return m_delegate; }

 private:
  TesseraNetworkDelegate* m_delegate = nullptr;
  std::string m_reply;
  int m_statusCode = 0;
};
