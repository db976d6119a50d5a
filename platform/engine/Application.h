// The application the engine runs: the game derives from it and gets the launch and the
// background and foreground callbacks.
#pragma once

#include <string>

#include "platform/engine/Director.h"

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
  // The device language as a code ("en", "fr", "zh_CN", ...); "en" until the host sets one.
  static std::string getCurrentLanguageCode();
  static void setCurrentLanguageCode(const std::string& code);
  TargetPlatform getTargetPlatform() const { return TargetPlatform::kAndroid; }
  void setAnimationInterval(double seconds) { Director::getInstance()->setAnimationInterval(seconds); }

 private:
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
};

}  // namespace engine
