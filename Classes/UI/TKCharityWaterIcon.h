// TKCharityWaterIcon: the way into the charity donation that the HUD's charity button and the
// build shop keep: it builds the donations popup, fills it and shows it when no other popup is up.
// A plain object here, never added to a scene, so it takes no touches.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class TKCharityWaterIcon : public KWObject {
 public:
  TKCharityWaterIcon() = default;

  // Builds and fills the donations popup; it is shown when the popup manager allows another
  // popup, else dropped.
  void showCharityWaterPopUp();
};
