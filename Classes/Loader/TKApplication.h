// TKApplication: the application object the engine runs. Launch fixes the screen geometry and
// frame rate and runs the game loader's loading scene; the background and foreground callbacks
// save, pause and decide with the restart manager whether the farm continues, goes home or
// resyncs its clock.
#pragma once

#include "platform/engine/Application.h"
#include "platform/engine/Types.h"

class TKApplication : public engine::Application {
 public:
  static constexpr float kDesignWidth = 960;
  static constexpr float kDesignHeight = 640;
  static constexpr float kSpecialWindowHeight = 600;

  TKApplication() = default;
  ~TKApplication() override = default;

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // The design resolution for a window: 960 x 640, or the window itself when it is wider than
  // 960 and not exactly 600 high.
  static engine::Size designSizeForWindow(const engine::Size& window);

 private:
  bool m_inBackground = false;
};
