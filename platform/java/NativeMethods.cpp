// Symbol names and look-up of the exported native methods.
#include "platform/java/NativeMethods.h"

#include "platform/os/os.h"

#include <dlfcn.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <mutex>

namespace javaside {
namespace {
// Finds exported native functions by building their JNI symbol name and asking the dynamic linker
// for it. A redirect table, guarded by this mutex, can swap the class path before the name is
// built.
std::mutex gMutex;
std::map<std::string, std::string> gRedirects;

void appendMangled(std::string& out, const std::string& name, bool isClassPath) {
  for (char c : name) {
    if (c == '/' && isClassPath) {
      out += '_';
    } else if (c == '_') {
      // Escaped so that it differs from the "_" that stands for "/": class "a/b_c" with method
      // "d_e" gives "Java_a_b_1c_d_1e".
      out += "_1";
    } else if (std::isalnum(static_cast<unsigned char>(c))) {
      out += c;
    } else {
      char buf[8];
      // The cast stops a byte above 127 from being sign-extended into more digits than buf holds.
      // "$" becomes "_00024".
      std::snprintf(buf, sizeof buf, "_0%04x", static_cast<unsigned char>(c));
      out += buf;
    }
  }
}
}  // namespace

std::string nativeSymbolName(const std::string& classPath, const std::string& method) {
  std::string out = "Java_";
  appendMangled(out, classPath, true);
  out += '_';
  appendMangled(out, method, false);
  return out;
}

void redirectNatives(const std::string& classPath, const std::string& alias) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (alias.empty()) {
    gRedirects.erase(classPath);
  } else {
    gRedirects[classPath] = alias;
  }
}

void clearNativeRedirects() {
  std::lock_guard<std::mutex> lock(gMutex);
  gRedirects.clear();
}

void* findNativeMethod(const std::string& classPath, const std::string& method) {
  std::string target = classPath;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    auto it = gRedirects.find(classPath);
    // One step only: the alias is not itself looked up for a further redirect.
    if (it != gRedirects.end()) target = it->second;
  }
  const std::string symbol = nativeSymbolName(target, method);
  void* fn = dlsym(RTLD_DEFAULT, symbol.c_str());
  if (!fn) os::logPrint(os::kLogError, "javaside", "native method %s is not exported; call dropped", symbol.c_str());
  return fn;
}

jclass nativeClassArgument(JNIEnv* env, const std::string& classPath) {
  jclass cls = env->FindClass(classPath.c_str());
  // A failed FindClass leaves an exception pending, which must not be carried into the native
  // call; the native gets a null class instead.
  if (!cls) env->ExceptionClear();
  return cls;
}

}  // namespace javaside
