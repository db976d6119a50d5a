// TKInAppOverlayDelegate: what a requester of a real-money purchase hears from the purchase
// overlay. The overlay does not own its requester; a requester that goes away first withdraws
// itself (TKInAppOverlay::removeDelegate or setDelegateNil).
#pragma once

class TKInAppOverlayDelegate {
 public:
  // The purchase was refused, failed or was cancelled.
  virtual void inAppFailedForIdentifier() = 0;
  // The credit has reached the server.
  virtual void inAppSuccessForIdentifier() = 0;
  // The credit is applied; its post to the server is still to come.
  virtual void inAppSuccessForIdentifierBeforeForcePost() = 0;

 protected:
  ~TKInAppOverlayDelegate() = default;
};
