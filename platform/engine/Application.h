// The application the engine runs: the game derives from it and gets the launch and the
// background and foreground callbacks.
#pragma once

#include "engine/Director.h"

namespace engine {

class Application {
 public:
  Application();
  virtual ~Application();
  static Application* getInstance();

  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}

  // Calls the launch callback; 0 when it succeeded.
  int run();
  TargetPlatform getTargetPlatform() const { return TargetPlatform::kAndroid; }
  void setAnimationInterval(double seconds) { Director::getInstance()->setAnimationInterval(seconds); }

 private:
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
};

}  // namespace engine
