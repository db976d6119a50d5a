// nGageX: the nGage engagement SDK ("com/vrl/analytics/nGageHelper"): the session, actions,
// saved and pending rewards, and the reward report that the bridge passes to the delegate.
#pragma once

#include <cstdint>
#include <string>

class nGageXDelegate;

class nGageX {
 public:
  // Made on first use; never freed.
  static nGageX* sharedInstance();

  // Points the bridge's report target at this wrapper, then starts the SDK's session.
  void startnGageSession(const std::string& appKey);
  // Not owned; null forgets it.
  void setDelegate(nGageXDelegate* delegate) { m_delegate = delegate; }
  nGageXDelegate* getDelegate() const { return m_delegate; }

  void shownGageAnaliticsPopup();
  void completeAction(const std::string& action);
  void completeActionValue(const std::string& action, const std::string& value);
  // The SDK's saved reward; 0 when it cannot be asked.
  int32_t getSavedReward();
  // Asks for the pending reward, which arrives later through the reward report.
  void getPendingReward();
  void removePendingReward();

  // A reward report: passed to the delegate, dropped without one.
  void onReceiveReward(int32_t amount);

 private:
  nGageX() = default;
  nGageXDelegate* m_delegate = nullptr;
};

// The nGage bridge's report target: null until a session has started.
extern nGageX* nGageWrapperDelegate_;
