// A stand-in for the Java network class that records every fetch, download and cancellation,
// and answers them through the exported native callbacks, as the Java side would.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "platform/jni/JavaClassRegistry.h"
#include "platform/jni/JavaValue.h"

struct NetworkCall {
  std::string method;
  jni::Args args;

  // Arguments by position, as the bridge's signatures order them.
  std::string text(size_t i) const { return args.at(i).asString(); }
  bool isNull(size_t i) const { return args.at(i).isNull(); }
  int integer(size_t i) const { return args.at(i).asInt(); }
  bool flag(size_t i) const { return args.at(i).asBool(); }
};

class FakeNetworkHelper {
 public:
  static constexpr const char* kClass = "com/vrl/kitewing/network/KWJNetworkHelper";
  static constexpr const char* kFetchSig =
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IIIIZ)V";
  static constexpr const char* kDownloadSig =
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;"
      "Ljava/lang/String;III)V";

  FakeNetworkHelper();
  ~FakeNetworkHelper();

  void removeMethod(const char* name, const char* signature);

  std::vector<NetworkCall> calls(const std::string& method) const;
  // Request ids of the fetches or downloads sent so far, in order.
  std::vector<int> fetchIds() const;
  std::vector<int> downloadIds() const;
  void clearCalls();

  // Answers through the exported callbacks on the calling thread, then runs what they queued for
  // the engine thread, as the next frame would.
  static void fetchSuccess(int id, const std::string& body, const char* serverHash);
  static void fetchFailure(int id, int code);
  static void downloadSuccess(int id);
  static void downloadFailure(int id, int code);
  static void downloadProgress(int id, long long first, long long second, int value);

 private:
  std::vector<NetworkCall> m_calls;
};
