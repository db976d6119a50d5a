// TKCharityWaterIcon: the controller behind the HUD's charity icon. Here so far: opening the
// donations popup; not built yet: the donations catalogue and purchases.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class TKCharityWaterIcon : public KWObject {
 public:
  TKCharityWaterIcon() = default;

  // Opens the donations popup through the popup manager when it allows another popup.
  void showCharityWaterPopUp();
};
