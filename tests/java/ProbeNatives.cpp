// The test class's native methods: each records what reached it.
#include "ProbeNatives.h"

#include "platform/jni/JavaEnvironment.h"
#include "platform/jni/JniHelper.h"

#include <jni.h>

#include <mutex>

namespace probe {

// The exported functions below carry the symbol names a JVM would look up for test/Probe, so a
// helper redirected to this class path reaches them like ordinary natives. Each one copies its
// arguments into a Delivery, and record() stamps and stores it in one list shared by all threads
// until clear() empties it.
const char* const kClass = "test/Probe";

namespace {
// Guards the list, since natives may be called on worker threads while a test reads it.
std::mutex gMutex;
std::vector<Delivery> gDeliveries;

// The thread id and the reference count are taken here because they describe the running call:
// once the native returns, its local references are gone.
void record(Delivery d) {
  d.thread = std::this_thread::get_id();
  d.refsDuringCall = jni::localRefCount();
  std::lock_guard<std::mutex> lock(gMutex);
  gDeliveries.push_back(std::move(d));
}
}  // namespace

// Hands out a copy made under the lock, so a caller can walk it while further calls are recorded.
std::vector<Delivery> deliveries() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gDeliveries;
}

void clear() {
  std::lock_guard<std::mutex> lock(gMutex);
  gDeliveries.clear();
}

}  // namespace probe

extern "C" {

JNIEXPORT void JNICALL Java_test_Probe_onNativeFetchSuccess(JNIEnv* env, jclass, jbyteArray data, jint id,
                                                            jstring hash) {
  probe::Delivery d;
  d.method = "onNativeFetchSuccess";
  d.id = id;
  // A null hash leaves the optional empty, which keeps "no hash" apart from an empty one.
  if (hash) d.hash = jni::JniHelper::jstring2string(hash);
  const jsize n = env->GetArrayLength(data);
  jbyte* bytes = env->GetByteArrayElements(data, nullptr);
  // The length is passed explicitly, so zero bytes in the data are kept.
  d.data.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
  // JNI_ABORT frees the buffer without writing it back, which is enough because the bytes were
  // only read.
  env->ReleaseByteArrayElements(data, bytes, JNI_ABORT);
  probe::record(std::move(d));
}

JNIEXPORT void JNICALL Java_test_Probe_onNativeFetchFailure(JNIEnv*, jclass, jint code, jint id) {
  probe::Delivery d;
  d.method = "onNativeFetchFailure";
  d.code = code;
  d.id = id;
  probe::record(std::move(d));
}

JNIEXPORT void JNICALL Java_test_Probe_onNativeDownloadProgress(JNIEnv*, jclass, jlong a, jlong b, jint n, jint id) {
  probe::Delivery d;
  d.method = "onNativeDownloadProgress";
  d.a = a;
  d.b = b;
  d.n = n;
  d.id = id;
  probe::record(std::move(d));
}

JNIEXPORT void JNICALL Java_test_Probe_onNativeDownloadFailure(JNIEnv*, jclass, jint code, jint id) {
  probe::Delivery d;
  d.method = "onNativeDownloadFailure";
  d.code = code;
  d.id = id;
  probe::record(std::move(d));
}

JNIEXPORT void JNICALL Java_test_Probe_onNativeDownloadSuccess(JNIEnv*, jclass, jint id) {
  probe::Delivery d;
  d.method = "onNativeDownloadSuccess";
  d.id = id;
  probe::record(std::move(d));
}

// Stand-ins for the social login results.
JNIEXPORT void JNICALL Java_test_Probe_loginSucceed(JNIEnv*, jclass, jstring login) {
  probe::Delivery d;
  d.method = "loginSucceed";
  d.data = jni::JniHelper::jstring2string(login);
  probe::record(std::move(d));
}

JNIEXPORT void JNICALL Java_test_Probe_loginFailed(JNIEnv*, jclass, jstring reason) {
  probe::Delivery d;
  d.method = "loginFailed";
  d.data = jni::JniHelper::jstring2string(reason);
  probe::record(std::move(d));
}

}  // extern "C"
