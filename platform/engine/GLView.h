// The GL view of the headless engine: the device frame size, the design resolution with its
// policy, and the input queue. The host and tests inject touches by screen point (frame pixels,
// origin top left) and touch id, and keys; the director dispatches them at the next frame.
#pragma once

#include <map>
#include <vector>

#include "platform/engine/Types.h"

namespace engine {

class Touch;

enum class ResolutionPolicy { kExactFit, kNoBorder, kShowAll, kFixedHeight, kFixedWidth, kUnknown };

class GLView {
 public:
  static GLView* getInstance();
  static void destroyInstance();

  void setFrameSize(float width, float height);
  const Size& getFrameSize() const { return frameSize_; }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  // The frame size until a design resolution is set.
  Size getDesignResolutionSize() const;
  ResolutionPolicy getResolutionPolicy() const { return policy_; }
  Size getVisibleSize() const;
  Point getVisibleOrigin() const;
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  const Rect& getViewPortRect() const { return viewPort_; }
  bool isOpenGLReady() const { return true; }
  void swapBuffers() {}
  void end() {}

  // ---- input, queued until the next frame ----
  void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
  void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
  void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
  void handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);
  void touchBegan(int id, float x, float y) { handleTouchesBegin(1, &id, &x, &y); }
  void touchMoved(int id, float x, float y) { handleTouchesMove(1, &id, &x, &y); }
  void touchEnded(int id, float x, float y) { handleTouchesEnd(1, &id, &x, &y); }
  void touchCancelled(int id, float x, float y) { handleTouchesCancel(1, &id, &x, &y); }
  void handleBackKey();
  void handleMenuKey();
  size_t pendingInputCount() const { return queue_.size(); }
  void clearPendingInput() { queue_.clear(); }
  // The director's step: hands every queued event to the touch and keypad dispatchers.
  void dispatchPendingInput();
  // Touches currently down.
  size_t activeTouchCount() const { return active_.size(); }
  // Ends the touches that are down as cancelled (the host's background transition).
  void cancelAllTouches();

 private:
  enum class InputKind { kBegin, kMove, kEnd, kCancel, kBack, kMenu };
  struct InputEvent {
    InputKind kind;
    std::vector<int> ids;
    std::vector<Point> points;
  };
  GLView() = default;
  ~GLView();
  void queueTouches(InputKind kind, int count, const int ids[], const float xs[], const float ys[]);
  void updateScale();
  Point toViewPoint(const Point& screen) const;
  void dispatchTouches(const InputEvent& event);

  Size frameSize_{960, 640};
  Size designSize_;
  Size requestedDesign_;
  bool haveDesign_ = false;
  ResolutionPolicy policy_ = ResolutionPolicy::kUnknown;
  float scaleX_ = 1, scaleY_ = 1;
  Rect viewPort_{0, 0, 960, 640};
  std::vector<InputEvent> queue_;
  std::map<int, Touch*> active_;
};

}  // namespace engine
