// TKUIPllowPatch: the farm sprite of a plow patch. Here so far: the base sprite with the placed objects'
// drawing order; the kind's own pictures, taps and timers are not built yet.
#pragma once

#include "TKUIObject.h"
#include "engine/Sprite.h"

class TKUIPllowPatch : public TKUIObject {
 public:
  // Tag of the crop's animation node on the patch's picture.
  static constexpr int kCropNodeTag = 101;

  TKUIPllowPatch(TKObject* model, const engine::Point& position) : TKUIObject(model, position, kPlacedExtraZ) {}
  // The harvest's flight of experience and goods; nothing yet.
  void playSiloAnimation() {}
  // Shows the picture of the growth stage; here so far only stage 0, the empty patch, which
  // takes the crop's animation node off the picture.
  void setStaticImage(int stage) {
    if (stage == 0 && m_image) m_image->removeChildByTag(kCropNodeTag, true);
  }
};
