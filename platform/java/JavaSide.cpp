// Installing the helper classes into the JNI registry, desktop or scripted.
#include "platform/java/JavaSide.h"

#include "platform/java/NativeMethods.h"
#include "platform/os/os.h"

#include <cstdlib>

namespace javaside {

// Binds the static methods of every helper class into the JNI registry, either straight to their
// desktop functions or through the script. Both modes go through install, which first uninstalls,
// so a new mode starts with no workers, classes or helper state left from the last.
const char* const kCoreHelper = "com/vrl/kitewing/core/KWJCoreHelper";
const char* const kUtilHelper = "com/vrl/kitewing/modules/UtilHelper";
const char* const kNetworkHelper = "com/vrl/kitewing/network/KWJNetworkHelper";

JavaSide& JavaSide::instance() {
  static JavaSide side;
  return side;
}

JavaSide::~JavaSide() {
  // Raised before the join, so network jobs see it in their stop test and end without reporting.
  stopping_ = true;
  workers_.joinAll();
}

void JavaSide::installDesktop() {
  // Settings the host has already loaded win over the file named by the environment variable.
  if (!settings_.loaded()) {
    if (const char* path = std::getenv(DeviceSettings::kEnvironmentVariable)) settings_.loadFile(path);
  }
  install(Mode::kDesktop);
}

Script& JavaSide::installScripted() {
  install(Mode::kScripted);
  return script_;
}

void JavaSide::uninstall() {
  stopping_ = true;
  workers_.joinAll();
  removeClasses();
  for (const HelperClass* cls : helperClasses()) {
    // The reset function may be null, as it is for MATHelper, which keeps no state.
    if (cls->resetState) cls->resetState();
  }
  mode_ = Mode::kNone;
  // Lowered only after the joins; left set, it would silence the exchanges of the next install.
  stopping_ = false;
}

void JavaSide::removeClasses() {
  for (const HelperClass* cls : helperClasses()) jni::JavaClassRegistry::instance().removeClass(cls->classPath);
}

void JavaSide::install(Mode mode) {
  uninstall();
  script_.reset();
  clearNativeRedirects();
  quitRequested_ = false;
  mode_ = mode;
  auto& registry = jni::JavaClassRegistry::instance();
  for (const HelperClass* cls : helperClasses()) {
    for (const JavaMethod& m : cls->methods) {
      if (mode == Mode::kDesktop) {
        registry.define(cls->classPath, m.name, m.signature, m.desktop);
        continue;
      }
      registry.define(cls->classPath, m.name, m.signature,
                      [this, path = cls->classPath, m](const jni::Args& args) {
                        return script_.dispatch(path, m.name, m.signature, m.desktop, args);
                      });
    }
  }
}

}  // namespace javaside
