// Told by a layout's animation manager when one of its timelines has played to its end.
#pragma once

namespace engine {

class AnimationManagerDelegate {
 public:
  virtual ~AnimationManagerDelegate() = default;
  virtual void completedAnimationSequenceNamed(const char* name) = 0;
};

}  // namespace engine
