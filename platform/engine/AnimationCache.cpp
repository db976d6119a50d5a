// The animation cache.
#include "platform/engine/AnimationCache.h"

#include "platform/engine/Animation.h"

namespace engine {

namespace {
// Keeps one process-wide map from names to animations, created on first use and holding one
// reference per name. Lookups lend the pointer without retaining it, so a caller that keeps an
// animation past its removal must retain it.
AnimationCache* g_cache = nullptr;
}

AnimationCache* AnimationCache::getInstance() {
  if (!g_cache) g_cache = new AnimationCache();
  return g_cache;
}

void AnimationCache::destroyInstance() {
  delete g_cache;
  g_cache = nullptr;
}

AnimationCache::~AnimationCache() {
  for (auto& kv : animations_) kv.second->release();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
  if (!animation) return;
  // Retained before the old entry is released, so adding the same animation again under its name
  // cannot destroy it.
  animation->retain();
  auto it = animations_.find(name);
  if (it != animations_.end()) {
    it->second->release();
    it->second = animation;
    return;
  }
  animations_[name] = animation;
}

Animation* AnimationCache::animationByName(const std::string& name) const {
  auto it = animations_.find(name);
  return it == animations_.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimationByName(const std::string& name) {
  auto it = animations_.find(name);
  if (it == animations_.end()) return;
  it->second->release();
  animations_.erase(it);
}

void AnimationCache::removeUnusedAnimations() {
  for (auto it = animations_.begin(); it != animations_.end();) {
    // A count of 1 is the cache's own reference, so nobody else holds the animation.
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      it = animations_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
