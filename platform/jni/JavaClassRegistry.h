// The Java classes the in-process JNIEnv serves: static methods written in C++, keyed by class path,
// method name and signature. A class or method that is not registered is missing, as on a device
// whose Java part lacks it.
#pragma once

#include "platform/jni/JavaValue.h"
#include "platform/jni/MethodSignature.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace jni {

// A static method: receives the arguments decoded from its signature, returns its result
// (ignored for void; Null reads as 0/false for a primitive result).
using StaticMethod = std::function<Value(const Args& args)>;

// One registered method; its address is the jmethodID and stays valid for the whole process.
struct MethodEntry {
  std::string classPath;
  std::string name;
  MethodSignature signature;
  std::shared_ptr<const StaticMethod> body;  // null while the method is missing
};

class JavaClassRegistry {
 public:
  static JavaClassRegistry& instance();

  // Adds (or replaces) a static method, making its class present. False for a malformed signature.
  bool define(const std::string& classPath, const std::string& name, const std::string& signature,
              StaticMethod body);
  // Makes a method missing; its class stays present.
  void remove(const std::string& classPath, const std::string& name, const std::string& signature);
  // Makes every method of the class with this name missing, whatever its signature.
  void removeAll(const std::string& classPath, const std::string& name);
  // Makes a class and all of its methods missing.
  void removeClass(const std::string& classPath);
  // Everything missing again (java/lang/String and java/lang/Object stay).
  void clear();

  bool hasClass(const std::string& classPath) const;
  bool hasMethod(const std::string& classPath, const std::string& name, const std::string& signature) const;

  // The lookup behind GetStaticMethodID: null when missing.
  const MethodEntry* findMethod(const std::string& classPath, const std::string& name,
                                const std::string& signature) const;
  // The body of a method at call time (it may have been removed since the lookup).
  std::shared_ptr<const StaticMethod> bodyOf(const MethodEntry* method) const;

 private:
  JavaClassRegistry();
  using Key = std::string;  // class path + '.' + name + signature
  static Key keyOf(const std::string& classPath, const std::string& name, const std::string& signature);

  mutable std::mutex mutex_;
  std::set<std::string> classes_;                        // present classes
  std::map<Key, std::unique_ptr<MethodEntry>> methods_;         // never erased, only emptied
};

}  // namespace jni
