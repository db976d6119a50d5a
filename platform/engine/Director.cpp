// The director and the frame loop.
#include "platform/engine/Director.h"

#include "platform/engine/ActionManager.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLView.h"
#include "platform/engine/KeypadDispatcher.h"
#include "platform/engine/LayoutReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/ShaderCache.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/TouchDispatcher.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/EngineThreadQueue.h"
#include "platform/os/os.h"

namespace engine {

namespace {
// Drives the game: mainLoop measures the time since the last frame, runs queued work and input,
// updates timers and actions, switches scenes and draws. Scene calls only change the stack and set
// next_; setNextScene makes the switch later in the frame, outside the update callbacks. The stack
// holds one reference to each scene and running_ holds another, so a scene taken off the stack
// lives until it has exited. The pool is cleared at the end of a frame, so autoreleased objects
// last until then.
Director* g_director = nullptr;
}

Director* Director::getInstance() {
  if (!g_director) g_director = new Director();
  return g_director;
}

void Director::destroyInstance() {
  if (g_director) {
    // Scenes exit first, while the director and the caches their callbacks may use still exist.
    g_director->purgeScenes();
    AutoreleasePool::getInstance()->clear();
  }
  SpriteFrameCache::destroyInstance();
  AnimationCache::destroyInstance();
  TextureCache::destroyInstance();
  ShaderCache::destroyInstance();
  AudioEngine::destroyInstance();
  UserDefault::destroyInstance();
  NotificationCenter::destroyInstance();
  GLView::destroyInstance();
  Sprite::resetMissingArtLog();
  AutoreleasePool::getInstance()->clear();
  delete g_director;
  g_director = nullptr;
  AutoreleasePool::getInstance()->clear();
  FileUtils::destroyInstance();
}

Director::Director()
    : scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      touchDispatcher_(new TouchDispatcher()),
      keypadDispatcher_(new KeypadDispatcher()) {}

Director::~Director() {
  delete touchDispatcher_;
  delete keypadDispatcher_;
  delete actionManager_;
  delete scheduler_;
}

// The view set from outside is not retained; setting null goes back to the shared one.
GLView* Director::view() const { return openGLView_ ? openGLView_ : GLView::getInstance(); }

void Director::setOpenGLView(GLView* view) { openGLView_ = view; }

Size Director::getWinSize() const { return view()->getDesignResolutionSize(); }
Size Director::getWinSizeInPixels() const { return getWinSize() * contentScaleFactor_; }
Size Director::getVisibleSize() const { return view()->getVisibleSize(); }
Point Director::getVisibleOrigin() const { return view()->getVisibleOrigin(); }

// Flips the y axis: at a height of 320, y 20 becomes 300. The same formula undoes it in
// convertToUI.
Point Director::convertToGL(const Point& viewPoint) const { return Point(viewPoint.x, getWinSize().height - viewPoint.y); }
Point Director::convertToUI(const Point& glPoint) const { return Point(glPoint.x, getWinSize().height - glPoint.y); }

void Director::setContentScaleFactor(float scale) {
  if (scale > 0) contentScaleFactor_ = scale;
}

void Director::setDefaultValues() { ++defaultValuesResets_; }

// ---- scenes ----

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  // Only starts the first scene; later changes go through push, replace or pop.
  if (running_ || !stack_.empty()) {
    log("Director::runWithScene: a scene is already running");
    return;
  }
  pushScene(scene);
  // The first frame's delta counts from here, not from whenever the loop last ran.
  lastFrameMillis_ = os::monotonicMillis();
}

void Director::pushScene(Scene* scene) {
  if (!scene) return;
  // The covered scene stays on the stack to be entered again, so it exits without cleanup.
  sendCleanup_ = false;
  scene->retain();
  stack_.push_back(scene);
  next_ = scene;
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  if (stack_.empty()) {
    runWithScene(scene);
    return;
  }
  sendCleanup_ = true;
  // Retained before the old top is released, so replacing a scene by itself does not destroy it.
  scene->retain();
  stack_.back()->release();
  stack_.back() = scene;
  next_ = scene;
}

void Director::popScene() {
  if (stack_.empty()) return;
  stack_.back()->release();
  stack_.pop_back();
  if (stack_.empty()) {
    end();
    return;
  }
  sendCleanup_ = true;
  next_ = stack_.back();
}

void Director::popToRootScene() {
  if (stack_.size() <= 1) return;
  while (stack_.size() > 1) {
    Scene* top = stack_.back();
    stack_.pop_back();
    // The running scene has yet to exit, so its cleanup waits for setNextScene. With root, A, B
    // stacked and B running, A is cleaned up here, B during the switch.
    if (top != running_) {
      top->cleanup();
    }
    top->release();
  }
  sendCleanup_ = true;
  next_ = stack_.back();
}

void Director::setNextScene() {
  Scene* next = next_;
  // Cleared before the callbacks, so a scene change requested in onEnter stays queued for the next
  // frame.
  next_ = nullptr;
  // A push undone by a pop within the same frame ends here, and the running scene notices nothing.
  if (next == running_) return;
  if (running_) {
    running_->onExitTransitionDidStart();
    running_->onExit();
    if (sendCleanup_) running_->cleanup();
    running_->release();
  }
  running_ = next;
  running_->retain();
  running_->onEnter();
  running_->onEnterTransitionDidFinish();
}

void Director::purgeScenes() {
  next_ = nullptr;
  if (running_) {
    running_->onExitTransitionDidStart();
    running_->onExit();
    running_->cleanup();
    running_->release();
    running_ = nullptr;
  }
  std::vector<Scene*> stack;
  // The stack is emptied before the releases, so scene destructors see no stale entries.
  stack.swap(stack_);
  for (Scene* s : stack) s->release();
  scheduler_->unscheduleAll();
  actionManager_->removeAllActions();
  touchDispatcher_->removeAllDelegates();
}

// ---- frames ----

void Director::pause() { paused_ = true; }

void Director::resume() {
  if (!paused_) return;
  paused_ = false;
  // The first frame after a pause advances by zero, so a long gap does not become one big step.
  nextDeltaTimeZero_ = true;
}

void Director::mainLoop() {
  // The purge waits for the start of a frame, when no scene or node code is running.
  if (purgeNextLoop_) {
    purgeNextLoop_ = false;
    purgeScenes();
    AutoreleasePool::getInstance()->clear();
    return;
  }
  int64_t now = os::monotonicMillis();
  // A first frame or a clock that went backwards also gives a delta of zero, never a negative one.
  if (nextDeltaTimeZero_ || lastFrameMillis_ < 0 || now < lastFrameMillis_) {
    deltaTime_ = 0;
    nextDeltaTimeZero_ = false;
  } else {
    // From 1000 to 1016 milliseconds the delta is 0.016 seconds.
    deltaTime_ = static_cast<float>(now - lastFrameMillis_) / 1000.0f;
  }
  lastFrameMillis_ = now;

  // Queued work and input run even while paused, and before the updates, so their effects show in
  // this frame.
  engine::drainEngineThreadQueue();
  view()->dispatchPendingInput();
  if (!paused_) {
    scheduler_->update(deltaTime_);
    // Actions follow the scheduler's time scale: 0.016 seconds at scale 0.5 moves them by 0.008.
    actionManager_->update(deltaTime_ * scheduler_->getTimeScale());
  }
  // Switching before the visit means a new scene is drawn in the frame that requested it.
  if (next_) setNextScene();
  if (running_) {
    RenderTexture::setDrawTransform(AffineTransform::kIdentity);
    running_->visit();
  }
  ++totalFrames_;
  AutoreleasePool::getInstance()->clear();
}

void Director::stepFrameMillis(int64_t ms) {
  // Real time cannot be advanced by hand, so without the manual clock no frame runs.
  if (!os::testing::manualClock()) {
    log("Director::stepFrameMillis needs the manual clock");
    return;
  }
  os::testing::advanceMillis(ms);
  mainLoop();
}

void Director::purgeCachedData() {
  // Animations go first, because dropping them releases sprite frames that the next cache may then
  // find unused.
  AnimationCache::getInstance()->removeUnusedAnimations();
  SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
  TextureCache::getInstance()->removeUnusedTextures();
  FileUtils::getInstance()->purgeCachedEntries();
  LayoutReader::purgeDocumentCache();
}

}  // namespace engine
