// The scripted Java side's recorder and answer book: what the native side called, with the
// arguments decoded from each signature, and what the test wants each method to answer.
//
//   javaside::Script& s = javaside::JavaSide::instance().installScripted();
//   s.setReturn(javaside::kUtilHelper, "getUDID", std::string("device-1"));
//   ... code under test ...
//   EXPECT_EQ(s.count("fetch"), 1u);
//   int32_t id = s.last("fetch").args[3].asInt();
//   s.answerFetch(id, "{\"status\":true}", "abc...");   // the native queues its work for the engine
//   engine::drainEngineThreadQueue();
//
// A method without an answer returns null / 0 / false. removeMethod makes a method missing
// until the next install.
#pragma once

#include "platform/jni/JavaClassRegistry.h"
#include "platform/jni/JavaValue.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace javaside {

struct JavaCall {
  std::string classPath;
  std::string method;
  std::string signature;
  jni::Args args;

  bool empty() const { return method.empty(); }
  std::string describe() const;  // "Class.method(sig) [arg, arg]"
};

class Script {
 public:
  // ---- what was called (all threads, in call order) ----
  std::vector<JavaCall> calls() const;
  std::vector<JavaCall> calls(const std::string& method) const;  // of any class
  size_t count(const std::string& method) const;
  JavaCall last(const std::string& method) const;  // an empty call when there is none
  void clearCalls();

  // ---- how methods answer ----
  void setReturn(const std::string& classPath, const std::string& method, jni::Value value);
  // The handler computes the answer from the arguments (the call is still recorded).
  void setHandler(const std::string& classPath, const std::string& method, jni::StaticMethod handler);
  // The method behaves as on the desktop (still recorded); with no method, every method of the class.
  void useDesktop(const std::string& classPath, const std::string& method = "");
  // The method becomes missing: its lookup fails and nothing is recorded.
  void removeMethod(const std::string& classPath, const std::string& method);

  // ---- network results, delivered to the native callbacks at the next engine-thread drain ----
  void answerFetch(int32_t id, const std::string& body, std::optional<std::string> responseHash);
  void answerFetch(int32_t id, const jni::Bytes& body, std::optional<std::string> responseHash);
  void failFetch(int32_t id, int32_t code);
  void progressDownload(int32_t id, int64_t done, int64_t total, int32_t percent);
  void answerDownload(int32_t id);
  void failDownload(int32_t id, int32_t code);

  void reset();  // forgets calls and answers

  // Used by JavaSide for every scripted call.
  jni::Value dispatch(const std::string& classPath, const std::string& method, const std::string& signature,
                      const jni::StaticMethod& desktop, const jni::Args& args);

 private:
  struct Answer {
    bool hasValue = false;
    jni::Value value;
    jni::StaticMethod handler;
    bool desktop = false;
  };
  static std::string keyOf(const std::string& classPath, const std::string& method) {
    return classPath + "." + method;
  }

  mutable std::mutex mutex_;
  std::vector<JavaCall> calls_;
  std::map<std::string, Answer> answers_;
  std::set<std::string> desktopClasses_;
};

}  // namespace javaside
