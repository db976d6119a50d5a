// The one application object of the process.
#include "engine/Application.h"

namespace engine {

namespace {
Application* g_app = nullptr;
}

Application::Application() { g_app = this; }

Application::~Application() {
  if (g_app == this) g_app = nullptr;
}

Application* Application::getInstance() { return g_app; }

int Application::run() { return applicationDidFinishLaunching() ? 0 : 1; }

}  // namespace engine
