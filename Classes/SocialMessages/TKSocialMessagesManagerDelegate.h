// TKSocialMessagesManagerDelegate: what a composer hears of the message it sent. The manager
// watches its composer, so a late reply reaches nobody once the composer has gone.
#pragma once

class TKSocialMessagesManagerDelegate {
 public:
  virtual ~TKSocialMessagesManagerDelegate();

  virtual void tkMessageSendingSucess() = 0;
  virtual void tkMessageSendingFailed() = 0;
};
