// The app's Java part on the desktop: the helper classes with their static methods, registered
// in the in-process JNI registry in one of two modes.
//
//   javaside::JavaSide& java = javaside::JavaSide::instance();
//   java.settings().loadFile("device.json");  // optional; see DeviceSettings.h
//   java.installDesktop();    // real behaviour: HTTP through libcurl, files, SHA-256, settings
//   java.installScripted();   // tests: every call recorded and answered by java.script()
//   java.waitForWorkers();    // desktop network exchanges finished (their callbacks made)
//   java.uninstall();         // stops and joins the workers, removes the classes
//
// Callbacks into the native side go through NativeMethods.h and are made on the reporting thread
// (a desktop worker, or the test's); the natives hand their work to the engine thread. Adding a helper class: one HelperClass in its own file and
// one line in HelperClasses.cpp.
#pragma once

#include "platform/java/DeviceSettings.h"
#include "platform/java/HelperClass.h"
#include "platform/java/Script.h"
#include "platform/java/WorkerThreads.h"

#include <atomic>

namespace javaside {

extern const char* const kCoreHelper;     // "com/vrl/kitewing/core/KWJCoreHelper"
extern const char* const kUtilHelper;     // "com/vrl/kitewing/modules/UtilHelper"
extern const char* const kNetworkHelper;  // "com/vrl/kitewing/network/KWJNetworkHelper"

class JavaSide {
 public:
  enum class Mode { kNone, kDesktop, kScripted };

  static JavaSide& instance();

  void installDesktop();
  Script& installScripted();  // a fresh script, every method present again
  void uninstall();
  Mode mode() const { return mode_.load(); }

  Script& script() { return script_; }
  DeviceSettings& settings() { return settings_; }

  // Workers of the desktop network helper.
  void startWorker(std::function<void()> job) { workers_.start(std::move(job)); }
  void waitForWorkers() { workers_.joinAll(); }
  bool stopping() const { return stopping_.load(); }

  // Set by the desktop's quitGame; the host's main loop ends on it.
  bool quitRequested() const { return quitRequested_.load(); }
  void requestQuit() { quitRequested_ = true; }

 private:
  JavaSide() = default;
  ~JavaSide();
  void install(Mode mode);
  void removeClasses();

  std::atomic<Mode> mode_{Mode::kNone};
  std::atomic<bool> stopping_{false};
  std::atomic<bool> quitRequested_{false};
  Script script_;
  DeviceSettings settings_;
  WorkerThreads workers_;
};

}  // namespace javaside
