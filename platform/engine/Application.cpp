// The one application object of the process.
#include "platform/engine/Application.h"

namespace engine {

namespace {
// Registers the application object when it is constructed, so getInstance gives null before that,
// and keeps the language code apart from it, usable without any application.
Application* g_app = nullptr;
std::string& languageCode() {
  static std::string code = "en";
  return code;
}
}

Application::Application() { g_app = this; }

Application::~Application() {
  // A later application may have taken the slot; only the registered one clears it.
  if (g_app == this) g_app = nullptr;
}

Application* Application::getInstance() { return g_app; }

std::string Application::getCurrentLanguageCode() { return languageCode(); }

void Application::setCurrentLanguageCode(const std::string& code) { languageCode() = code; }

int Application::run() { return applicationDidFinishLaunching() ? 0 : 1; }

}  // namespace engine
