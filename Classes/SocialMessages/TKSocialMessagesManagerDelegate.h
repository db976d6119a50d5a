// TKSocialMessagesManagerDelegate: what a composer hears of the message it sent. A composer that
// goes withdraws itself, so a late reply reaches nobody.
#pragma once

class TKSocialMessagesManagerDelegate {
 public:
  virtual ~TKSocialMessagesManagerDelegate();

  virtual void tkMessageSendingSucess() = 0;
  virtual void tkMessageSendingFailed() = 0;
};
