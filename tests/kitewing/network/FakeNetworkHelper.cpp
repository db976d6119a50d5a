// The recording Java network class and its answers through the exported callbacks.
#include "FakeNetworkHelper.h"

#include "platform/engine/EngineThreadQueue.h"

#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWNetworkBridge.h"
#include "platform/jni/JavaEnvironment.h"

namespace {

// Plays the Java side of the network bridge: registered handlers record the calls made to them and
// return an empty value, so no request is answered by itself. A test reads the ids of the recorded
// calls and picks the outcome through a success, failure or progress method. These call the
// exported JNI callbacks and then drain the engine thread queue, so that what was queued there is
// handled before the test goes on.
struct MethodRow {
  const char* name;
  const char* signature;
};

const MethodRow kMethods[] = {
    {"fetch", FakeNetworkHelper::kFetchSig},
    {"download", FakeNetworkHelper::kDownloadSig},
    {"invalidateFetcherWithTag", "(I)V"},
    {"invalidateDownloaderWithTag", "(I)V"},
};

}  // namespace

FakeNetworkHelper::FakeNetworkHelper() {
  auto& registry = jni::JavaClassRegistry::instance();
  // Clears what an earlier definition of the class left, so that only the methods in the table
  // exist.
  registry.removeClass(kClass);
  for (const MethodRow& row : kMethods) {
    std::string name = row.name;
    // The handler keeps a raw this, so it must not stay registered once this object is gone; the
    // destructor removes the class for that reason.
    registry.define(kClass, row.name, row.signature, [this, name](const jni::Args& args) {
      m_calls.push_back({name, args});
      return jni::Value();
    });
  }
}

FakeNetworkHelper::~FakeNetworkHelper() { jni::JavaClassRegistry::instance().removeClass(kClass); }

void FakeNetworkHelper::removeMethod(const char* name, const char* signature) {
  jni::JavaClassRegistry::instance().remove(kClass, name, signature);
}

// Returns copies in the order the calls were made, so the result stays usable after clearCalls().
std::vector<NetworkCall> FakeNetworkHelper::calls(const std::string& method) const {
  std::vector<NetworkCall> out;
  for (const NetworkCall& call : m_calls) {
    if (call.method == method) out.push_back(call);
  }
  return out;
}

std::vector<int> FakeNetworkHelper::fetchIds() const {
  std::vector<int> ids;
  // The id is the argument at index 3 for fetch and download alike; a change to either signature
  // has to keep it there.
  for (const NetworkCall& call : calls("fetch")) ids.push_back(call.integer(3));
  return ids;
}

std::vector<int> FakeNetworkHelper::downloadIds() const {
  std::vector<int> ids;
  for (const NetworkCall& call : calls("download")) ids.push_back(call.integer(3));
  return ids;
}

void FakeNetworkHelper::clearCalls() { m_calls.clear(); }

void FakeNetworkHelper::fetchSuccess(int id, const std::string& body, const char* serverHash) {
  JNIEnv* env = jni::currentEnv();
  jni::LocalRefScope scope;
  // The body goes over as bytes with a length, so it may hold zero bytes.
  auto data = static_cast<jbyteArray>(
      jni::newLocalObject(jni::Value(jni::Bytes(body.begin(), body.end()))));
  // A null hash reaches the callback as a null string, which keeps it distinct from an empty one.
  jstring hash = serverHash ? env->NewStringUTF(serverHash) : nullptr;
  Java_com_vrl_kitewing_network_KWJNetworkHelper_onNativeFetchSuccess(env, nullptr, data, id, hash);
  engine::drainEngineThreadQueue();
}

void FakeNetworkHelper::fetchFailure(int id, int code) {
  // The callback takes the code before the id, the reverse of this method. Both are integers, so a
  // swap would still compile.
  Java_com_vrl_kitewing_network_KWJNetworkHelper_onNativeFetchFailure(jni::currentEnv(), nullptr,
                                                                      code, id);
  engine::drainEngineThreadQueue();
}

void FakeNetworkHelper::downloadSuccess(int id) {
  Java_com_vrl_kitewing_network_KWJNetworkHelper_onNativeDownloadSuccess(jni::currentEnv(),
                                                                        nullptr, id);
  engine::drainEngineThreadQueue();
}

void FakeNetworkHelper::downloadFailure(int id, int code) {
  Java_com_vrl_kitewing_network_KWJNetworkHelper_onNativeDownloadFailure(jni::currentEnv(),
                                                                        nullptr, code, id);
  engine::drainEngineThreadQueue();
}

void FakeNetworkHelper::downloadProgress(int id, long long first, long long second, int value) {
  // Here the id goes last, after the three progress numbers.
  Java_com_vrl_kitewing_network_KWJNetworkHelper_onNativeDownloadProgress(
      jni::currentEnv(), nullptr, first, second, value, id);
  engine::drainEngineThreadQueue();
}
