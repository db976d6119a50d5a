// A helper class of the app's Java part: its class path and its static methods, each with the
// behaviour it has on the desktop. JavaSide registers them in desktop or scripted mode.
#pragma once

#include "platform/jni/JavaClassRegistry.h"

#include <string>
#include <vector>

namespace javaside {

struct JavaMethod {
  std::string name;
  std::string signature;
  jni::StaticMethod desktop;  // what the method does on the desktop
};

struct HelperClass {
  std::string classPath;
  std::vector<JavaMethod> methods;
  void (*resetState)() = nullptr;  // clears the class's desktop state (on install and uninstall)
};

// A desktop method that only logs the call, with its arguments, under the helper's tag.
jni::StaticMethod desktopLoggedCall(const char* helper, const char* method);

// Every helper class the Java side offers (HelperClasses.cpp holds the list).
const std::vector<const HelperClass*>& helperClasses();

}  // namespace javaside
