// TKBasePopUp: the base layer of every popup. It answers whether the back key may close it now
// and takes itself off the screen when the popup manager asks.
#pragma once

#include "platform/engine/Layer.h"

class TKBasePopUp : public engine::Layer {
 public:
  TKBasePopUp() = default;

  // Whether the back key may close the popup now.
  virtual bool canBeRemoved() { return isRemovable; }
  // Takes the popup off the HUD and undoes what it registered. Only the popup manager calls it.
  virtual void removePopUp() = 0;

  bool getIsRemovable() const { return isRemovable; }
  // Cleared while the popup waits for a purchase, a request or a busy indicator of its own.
  void setIsRemovable(bool removable) { isRemovable = removable; }

 protected:
  bool isRemovable = true;
};
