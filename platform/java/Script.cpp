// Recording and answering of scripted Java calls.
#include "platform/java/Script.h"

#include "platform/java/KWJNetworkHelper.h"

namespace javaside {

// Records scripted Java calls and chooses their answers. dispatch appends the call to calls_,
// looks up an Answer under "classPath.method", then runs its handler, returns its fixed value,
// runs the desktop body or returns null, in that order. One mutex guards the calls, the answers
// and the set of desktop classes, and the queries hand out copies. The fetch and download
// functions leave this state alone and pass their results to KWJNetworkHelper.
std::string JavaCall::describe() const {
  std::string out = classPath + "." + method + signature + " [";
  for (size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + args[i].describe();
  return out + "]";
}

std::vector<JavaCall> Script::calls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

std::vector<JavaCall> Script::calls(const std::string& method) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<JavaCall> out;
  for (const auto& c : calls_) {
    if (c.method == method) out.push_back(c);
  }
  return out;
}

// Takes no lock itself, because calls(method) already does and std::mutex must not be locked twice
// by one thread.
size_t Script::count(const std::string& method) const { return calls(method).size(); }

JavaCall Script::last(const std::string& method) const {
  // Calls with this method name on different classes are mixed here, so the last one may belong to
  // another class.
  auto matching = calls(method);
  return matching.empty() ? JavaCall() : matching.back();
}

void Script::clearCalls() {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.clear();
}

void Script::setReturn(const std::string& classPath, const std::string& method, jni::Value value) {
  std::lock_guard<std::mutex> lock(mutex_);
  Answer& a = answers_[keyOf(classPath, method)];
  // Starting from a fresh Answer drops an earlier handler, which would otherwise still win over
  // the new value in dispatch.
  a = Answer();
  a.hasValue = true;
  a.value = std::move(value);
}

void Script::setHandler(const std::string& classPath, const std::string& method, jni::StaticMethod handler) {
  std::lock_guard<std::mutex> lock(mutex_);
  Answer& a = answers_[keyOf(classPath, method)];
  a = Answer();
  a.handler = std::move(handler);
}

void Script::useDesktop(const std::string& classPath, const std::string& method) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (method.empty()) {
    // The class set is consulted after the handler and the fixed value, so a method with its own
    // setReturn keeps that answer.
    desktopClasses_.insert(classPath);
    return;
  }
  Answer& a = answers_[keyOf(classPath, method)];
  a = Answer();
  a.desktop = true;
}

void Script::removeMethod(const std::string& classPath, const std::string& method) {
  jni::JavaClassRegistry::instance().removeAll(classPath, method);
}

void Script::answerFetch(int32_t id, const std::string& body, std::optional<std::string> responseHash) {
  answerFetch(id, jni::Bytes(body.begin(), body.end()), std::move(responseHash));
}

void Script::answerFetch(int32_t id, const jni::Bytes& body, std::optional<std::string> responseHash) {
  KWJNetworkHelper::postFetchSuccess(id, body, std::move(responseHash));
}

void Script::failFetch(int32_t id, int32_t code) { KWJNetworkHelper::postFetchFailure(id, code); }

void Script::progressDownload(int32_t id, int64_t done, int64_t total, int32_t percent) {
  KWJNetworkHelper::postDownloadProgress(id, done, total, percent);
}

void Script::answerDownload(int32_t id) { KWJNetworkHelper::postDownloadSuccess(id); }

void Script::failDownload(int32_t id, int32_t code) { KWJNetworkHelper::postDownloadFailure(id, code); }

// Methods taken out by removeMethod stay missing, since that changes the class registry and not
// this object.
void Script::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.clear();
  answers_.clear();
  desktopClasses_.clear();
}

jni::Value Script::dispatch(const std::string& classPath, const std::string& method, const std::string& signature,
                            const jni::StaticMethod& desktop, const jni::Args& args) {
  // The answer is copied under the lock, so a setReturn or reset from another thread cannot change
  // it while it is in use.
  Answer answer;
  bool desktopClass = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(JavaCall{classPath, method, signature, args});
    auto it = answers_.find(keyOf(classPath, method));
    if (it != answers_.end()) answer = it->second;
    desktopClass = desktopClasses_.count(classPath) != 0;
  }
  // Answers run outside the lock: a handler may call back into the script.
  if (answer.handler) return answer.handler(args);
  if (answer.hasValue) return answer.value;
  // A method without a desktop body falls through to null even when the desktop was asked for.
  if ((answer.desktop || desktopClass) && desktop) return desktop(args);
  return jni::Null{};
}

}  // namespace javaside
