// marketingSdksXDelegate: the ads SDKs' reports (rewarded video, banner process start); every
// report does nothing unless the delegate overrides it.
#pragma once

class marketingSdksXDelegate {
 public:
  // Withdraws itself from the wrapper, which outlives every delegate.
  virtual ~marketingSdksXDelegate();
  virtual void onSPVideoFinishedCompleted() {}
  virtual void onSPVideoFinishedUnCompleted() {}
  virtual void onSPVideoInterrupted() {}
  virtual void onSPVideoAvailable() {}
  virtual void onSPVideoNotAvailable() {}
  virtual void onMarketingSDKsProcessStarted() {}
};
