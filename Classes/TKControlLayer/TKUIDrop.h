// TKUIDrop: the falling icon that shows goods taken out of storage at a place on the farm,
// with the negative amount; it removes itself when it has fallen.
#pragma once

#include <string>

#include "platform/engine/Sprite.h"

class TKUIDrop : public engine::Sprite {
 public:

  // A new icon of the image with one reference for the maker, who releases it after starting
  // the fall; none when it cannot be made. A missing image gives an icon with no picture.
  static TKUIDrop* createN(const std::string& imagePath);
  explicit TKUIDrop(const std::string& imagePath);
  ~TKUIDrop() override;

  // Shows -count 150 points above the point on the farm's main layer and lets it fall 75 points
  // over 0.5 s.
  void consumedItemsAnimation(int count, const engine::Point& point);
  void consumedAnimationCallback();

};
