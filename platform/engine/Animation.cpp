// Animations and their frames.
#include "platform/engine/Animation.h"

#include "platform/engine/Array.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"

namespace engine {

// Builds animations from shared, reference-counted parts: an Animation retains its
// AnimationFrames, and an AnimationFrame its SpriteFrame, until the destructors let them go. The
// ways of adding a frame all end in addFrame, which also sums the delay units that the duration is
// computed from.
AnimationFrame::~AnimationFrame() {
  if (frame_) frame_->release();
}

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
  if (!frame) return nullptr;
  AnimationFrame* f = new AnimationFrame();
  frame->retain();
  f->frame_ = frame;
  f->delayUnits_ = delayUnits;
  f->autorelease();
  return f;
}

Animation::~Animation() {
  for (AnimationFrame* f : frames_) f->release();
}

Animation* Animation::create() {
  Animation* a = new Animation();
  a->autorelease();
  return a;
}

Animation* Animation::createWithSpriteFrames(Array* frames, float delay) {
  Animation* a = create();
  a->setDelayPerUnit(delay);
  if (frames) {
    for (Ref* r : *frames) {
      if (auto* f = dynamic_cast<SpriteFrame*>(r)) a->addSpriteFrame(f);
    }
  }
  return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) { addFrame(AnimationFrame::create(frame, 1)); }

void Animation::addSpriteFrameWithFileName(const std::string& file) {
  addSpriteFrame(SpriteFrame::createWithTexture(TextureCache::getInstance()->addImage(file)));
}

void Animation::addFrame(AnimationFrame* frame) {
  // AnimationFrame::create gives null for a null sprite frame, which ends here and adds nothing.
  if (!frame) return;
  frame->retain();
  frames_.push_back(frame);
  // Frames of 1, 2 and 1 units total 4, so at 0.5 seconds a unit one loop lasts 2 seconds.
  totalDelayUnits_ += frame->getDelayUnits();
}

}  // namespace engine
