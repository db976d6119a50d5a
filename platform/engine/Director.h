// The director: the scene stack, the window and visible sizes, the frame loop and the engine's
// shared services (scheduler, action manager, touch and keypad dispatchers).
//
// mainLoop() runs one frame: callbacks queued from the Java side, queued touches and keys, the
// scheduler, the actions, a pending scene change, a visit of the running scene, and the drain
// of the autorelease pool. The frame time is the monotonic clock's advance since the last frame
// (os::monotonicMillis), so a test on the manual clock steps frames of an exact length.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Types.h"

namespace engine {

class ActionManager;
class GLView;
class KeypadDispatcher;
class Scene;
class Scheduler;
class TouchDispatcher;

enum class Projection { k2D, k3D, kCustom, kDefault = k3D };

enum class TargetPlatform { kWindows, kLinux, kMacOS, kAndroid, kIphone, kIpad };

class Director {
 public:
  static Director* getInstance();
  // Tears the engine down: scenes leave the stage, every engine singleton (director services,
  // caches, notification centre, user defaults, audio, file utilities, GL view) is destroyed
  // and the autorelease pool drained. The next getInstance starts afresh.
  static void destroyInstance();

  // ---- GL view and sizes ----
  void setOpenGLView(GLView* view);
  // After the GL context was re-created: draw primitives, the GL state cache and the default GL
  // values set again. Headless there is nothing to set; counted for the host and tests.
  void setGLDefaultValues() { ++glDefaultsRestored_; }
  int glDefaultsRestoredCount() const { return glDefaultsRestored_; }
  // The view given by setOpenGLView; none before.
  GLView* getOpenGLView() const { return openGLView_; }
  Size getWinSize() const;
  Size getWinSizeInPixels() const;
  Size getVisibleSize() const;
  Point getVisibleOrigin() const;
  // View coordinates (origin top left) to GL coordinates (origin bottom left), and back.
  Point convertToGL(const Point& viewPoint) const;
  Point convertToUI(const Point& glPoint) const;
  void setContentScaleFactor(float scale);
  float getContentScaleFactor() const { return contentScaleFactor_; }
  TargetPlatform getTargetPlatform() const { return TargetPlatform::kAndroid; }

  // ---- settings the headless engine records ----
  void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
  double getAnimationInterval() const { return animationInterval_; }
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayStats() const { return displayStats_; }
  void setProjection(Projection p) { projection_ = p; }
  Projection getProjection() const { return projection_; }
  void setDepthTest(bool on) { depthTest_ = on; }
  bool isDepthTest() const { return depthTest_; }
  // Restores the recorded GL defaults (after a lost context).
  void setDefaultValues();
  int defaultValuesResets() const { return defaultValuesResets_; }

  // ---- scenes ----
  // The scene change takes effect at the next frame.
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  void pushScene(Scene* scene);
  void popScene();
  void popToRootScene();
  Scene* getRunningScene() const { return running_; }
  unsigned sceneCount() const { return static_cast<unsigned>(stack_.size()); }
  bool isSendCleanupToScene() const { return sendCleanup_; }
  // Ends the run: the next frame takes every scene off the stage.
  void end() { purgeNextLoop_ = true; }

  // ---- frames ----
  void pause();
  void resume();
  bool isPaused() const { return paused_; }
  void mainLoop();
  // Advances the manual clock by ms and runs one frame (tests).
  void stepFrameMillis(int64_t ms);
  float getDeltaTime() const { return deltaTime_; }
  unsigned getTotalFrames() const { return totalFrames_; }
  void setNextDeltaTimeZero(bool zero) { nextDeltaTimeZero_ = zero; }
  // Drops cached textures, sprite frames and animations nothing else holds.
  void purgeCachedData();

  Scheduler* getScheduler() const { return scheduler_; }
  ActionManager* getActionManager() const { return actionManager_; }
  TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_; }
  KeypadDispatcher* getKeypadDispatcher() const { return keypadDispatcher_; }

 private:
  Director();
  ~Director();
  GLView* view() const;
  void setNextScene();
  void purgeScenes();

  GLView* openGLView_ = nullptr;
  Scheduler* scheduler_;
  ActionManager* actionManager_;
  TouchDispatcher* touchDispatcher_;
  KeypadDispatcher* keypadDispatcher_;
  std::vector<Scene*> stack_;
  Scene* running_ = nullptr;
  Scene* next_ = nullptr;
  bool sendCleanup_ = false;
  bool paused_ = false;
  int glDefaultsRestored_ = 0;
  bool purgeNextLoop_ = false;
  bool nextDeltaTimeZero_ = false;
  int64_t lastFrameMillis_ = -1;
  float deltaTime_ = 0;
  unsigned totalFrames_ = 0;
  float contentScaleFactor_ = 1;
  double animationInterval_ = 1.0 / 60;
  bool displayStats_ = false;
  bool depthTest_ = false;
  Projection projection_ = Projection::kDefault;
  int defaultValuesResets_ = 0;
};

}  // namespace engine
