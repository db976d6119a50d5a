// The registry behind FindClass and GetStaticMethodID.
#include "platform/jni/JavaClassRegistry.h"

#include "platform/os/os.h"

namespace jni {
namespace {
// Holds the class paths and method bodies under one mutex. A method is present when its class is
// in classes_ and its entry has a body. define creates entries, and removal just empties them, so
// a pointer from findMethod can serve as a jmethodID for good. bodyOf checks presence again at
// call time and shares ownership of the body, which lets it run without the lock.
const char* const kBuiltInClasses[] = {"java/lang/Object", "java/lang/String", "java/lang/Class"};
}

JavaClassRegistry& JavaClassRegistry::instance() {
  static JavaClassRegistry* registry = new JavaClassRegistry();  // lives as long as any jmethodID
  return *registry;
}

JavaClassRegistry::JavaClassRegistry() { clear(); }

JavaClassRegistry::Key JavaClassRegistry::keyOf(const std::string& classPath, const std::string& name,
                                                const std::string& signature) {
  // For example "a/B", "run" and "(I)V" give "a/B.run(I)V", so overloads have separate entries.
  return classPath + '.' + name + signature;
}

bool JavaClassRegistry::define(const std::string& classPath, const std::string& name, const std::string& signature,
                               StaticMethod body) {
  MethodSignature parsed;
  // All checks come before the lock and the first change, so a refused definition leaves the
  // registry as it was.
  if (classPath.empty() || name.empty() || !MethodSignature::parse(signature, parsed) || !body) {
    os::logPrint(os::kLogError, "jni", "cannot define %s.%s%s: bad class, name or signature", classPath.c_str(),
                 name.c_str(), signature.c_str());
    return false;
  }
  auto shared = std::make_shared<const StaticMethod>(std::move(body));
  std::lock_guard<std::mutex> lock(mutex_);
  classes_.insert(classPath);
  // A known key keeps its entry and address, so an id looked up before a removal works again once
  // the method is redefined.
  auto& entry = methods_[keyOf(classPath, name, signature)];
  if (!entry) {
    entry = std::make_unique<MethodEntry>();
    entry->classPath = classPath;
    entry->name = name;
    entry->signature = parsed;
  }
  // A call already running holds its own share of the old body and finishes with it.
  entry->body = std::move(shared);
  return true;
}

void JavaClassRegistry::remove(const std::string& classPath, const std::string& name, const std::string& signature) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = methods_.find(keyOf(classPath, name, signature));
  if (it != methods_.end()) it->second->body.reset();
}

void JavaClassRegistry::removeAll(const std::string& classPath, const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& [key, entry] : methods_) {
    // The key includes the signature, so finding every overload takes a scan of all entries.
    if (entry->classPath == classPath && entry->name == name) entry->body.reset();
  }
}

void JavaClassRegistry::removeClass(const std::string& classPath) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& [key, entry] : methods_) {
    if (entry->classPath == classPath) entry->body.reset();
  }
  // Defining one method later brings the class back, but its other methods stay missing because
  // their bodies were reset above.
  classes_.erase(classPath);
}

void JavaClassRegistry::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  // The constructor also comes through here, which is how a new registry gets its built-in
  // classes.
  for (auto& [key, entry] : methods_) entry->body.reset();
  classes_.clear();
  for (const char* name : kBuiltInClasses) classes_.insert(name);
}

bool JavaClassRegistry::hasClass(const std::string& classPath) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return classes_.count(classPath) != 0;
}

bool JavaClassRegistry::hasMethod(const std::string& classPath, const std::string& name,
                                  const std::string& signature) const {
  return findMethod(classPath, name, signature) != nullptr;
}

const MethodEntry* JavaClassRegistry::findMethod(const std::string& classPath, const std::string& name,
                                                 const std::string& signature) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (classes_.find(classPath) == classes_.end()) return nullptr;
  auto it = methods_.find(keyOf(classPath, name, signature));
  if (it == methods_.end() || !it->second->body) return nullptr;
  return it->second.get();
}

std::shared_ptr<const StaticMethod> JavaClassRegistry::bodyOf(const MethodEntry* method) const {
  if (!method) return nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  if (classes_.find(method->classPath) == classes_.end()) return nullptr;
  return method->body;
}

}  // namespace jni
