// What the owner of the store update hears: every store database is current, or the update failed
// (VGStoresHandler::getErrorCode tells why).
#pragma once

class VGStoresHandler;

class VGStoresHandlerDelegate {
 public:
  virtual ~VGStoresHandlerDelegate() = default;
  virtual void storeHandlerSuccess(VGStoresHandler* handler) = 0;
  virtual void storeHandlerFailed(VGStoresHandler* handler) = 0;
};
