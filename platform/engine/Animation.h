// A sprite-frame animation: frames with their delay units, the delay of one unit, loops and
// whether the original frame comes back at the end.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

class Array;
class SpriteFrame;

class AnimationFrame : public Ref {
 public:
  ~AnimationFrame() override;
  static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
  SpriteFrame* getSpriteFrame() const { return frame_; }
  float getDelayUnits() const { return delayUnits_; }

 private:
  SpriteFrame* frame_ = nullptr;
  float delayUnits_ = 1;
};

class Animation : public Ref {
 public:
  ~Animation() override;
  static Animation* create();
  // Frames of an array of sprite frames, each one unit of delay seconds.
  static Animation* createWithSpriteFrames(Array* frames, float delay = 0.0f);

  void addSpriteFrame(SpriteFrame* frame);
  void addSpriteFrameWithFileName(const std::string& file);
  void addFrame(AnimationFrame* frame);
  const std::vector<AnimationFrame*>& frames() const { return frames_; }
  float getTotalDelayUnits() const { return totalDelayUnits_; }
  void setDelayPerUnit(float d) { delayPerUnit_ = d; }
  float getDelayPerUnit() const { return delayPerUnit_; }
  // One loop's length times the loops.
  float getDuration() const { return totalDelayUnits_ * delayPerUnit_ * static_cast<float>(loops_); }
  void setLoops(unsigned loops) { loops_ = loops; }
  unsigned getLoops() const { return loops_; }
  void setRestoreOriginalFrame(bool on) { restoreOriginalFrame_ = on; }
  bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

 private:
  std::vector<AnimationFrame*> frames_;
  float totalDelayUnits_ = 0;
  float delayPerUnit_ = 0;
  unsigned loops_ = 1;
  bool restoreOriginalFrame_ = false;
};

}  // namespace engine
