// Animations by name.
#pragma once

#include <map>
#include <string>

namespace engine {

// Shares animations across the process through a map of retained pointers; the destructor is
// private, so the cache is torn down through destroyInstance, after which getInstance starts an
// empty one.
class Animation;

class AnimationCache {
 public:
  static AnimationCache* getInstance();
  static void destroyInstance();
  void addAnimation(Animation* animation, const std::string& name);
  Animation* animationByName(const std::string& name) const;
  void removeAnimationByName(const std::string& name);
  void removeUnusedAnimations();
  size_t count() const { return animations_.size(); }

 private:
  ~AnimationCache();
  std::map<std::string, Animation*> animations_;
};

}  // namespace engine
