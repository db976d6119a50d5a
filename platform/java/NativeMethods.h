// Calls from the Java side into the native side: an exported "Java_<class>_<method>" function is
// found by its symbol name, as a JVM binds a native method, and called with JNI arguments built
// from plain C++ values. callNativeNow makes the call on the calling thread, as Java does from its
// own threads on a device: handing the work to the engine thread is the native side's job. A
// missing native function is logged and nothing is called.
#pragma once

#include "platform/jni/JavaEnvironment.h"

#include <jni.h>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace javaside {

// The exported name of a native method: "Java_", the class path with "/" as "_", "_", the method
// ("_" inside names escaped as "_1").
std::string nativeSymbolName(const std::string& classPath, const std::string& method);

// Natives meant for classPath are looked up under alias instead (tests prove delivery with
// functions of their own names). An empty alias removes the redirection.
void redirectNatives(const std::string& classPath, const std::string& alias);
void clearNativeRedirects();

// The function, or null (logged) when the process exports none under that name.
void* findNativeMethod(const std::string& classPath, const std::string& method);

// C++ argument types of native calls and the JNI types they become.
template <typename T>
struct NativeArg;
template <>
struct NativeArg<int32_t> {
  using type = jint;
  static jint make(JNIEnv*, int32_t v) { return v; }
};
template <>
struct NativeArg<int64_t> {
  using type = jlong;
  static jlong make(JNIEnv*, int64_t v) { return v; }
};
template <>
struct NativeArg<bool> {
  using type = jboolean;
  static jboolean make(JNIEnv*, bool v) { return v ? JNI_TRUE : JNI_FALSE; }
};
template <>
struct NativeArg<float> {
  using type = jfloat;
  static jfloat make(JNIEnv*, float v) { return v; }
};
template <>
struct NativeArg<double> {
  using type = jdouble;
  static jdouble make(JNIEnv*, double v) { return v; }
};
template <>
struct NativeArg<std::string> {
  using type = jstring;
  static jstring make(JNIEnv*, const std::string& v) { return static_cast<jstring>(jni::newLocalObject(v)); }
};
template <>
struct NativeArg<std::optional<std::string>> {  // nullopt passes a null String
  using type = jstring;
  static jstring make(JNIEnv*, const std::optional<std::string>& v) {
    return v ? static_cast<jstring>(jni::newLocalObject(*v)) : nullptr;
  }
};
template <>
struct NativeArg<jni::Bytes> {
  using type = jbyteArray;
  static jbyteArray make(JNIEnv*, const jni::Bytes& v) { return static_cast<jbyteArray>(jni::newLocalObject(v)); }
  // A reply handed over whole becomes the array itself.
  static jbyteArray make(JNIEnv*, jni::Bytes&& v) {
    return static_cast<jbyteArray>(jni::newLocalObject(std::move(v)));
  }
};

// An int array argument the native does not read: passed as a null array.
struct NullIntArray {};
template <>
struct NativeArg<NullIntArray> {
  using type = jintArray;
  static jintArray make(JNIEnv*, const NullIntArray&) { return nullptr; }
};

// The jclass a native method receives (null when the class is not registered).
jclass nativeClassArgument(JNIEnv* env, const std::string& classPath);

// Calls the native method now on this thread, inside its own local frame (references the native
// code leaves behind are freed on return, as a JVM does). False when it is missing.
template <typename... A>
bool callNativeNow(const std::string& classPath, const std::string& method, A&&... args) {
  void* symbol = findNativeMethod(classPath, method);
  if (!symbol) return false;
  JNIEnv* env = jni::currentEnv();
  jni::LocalRefScope frame;
  using Fn = void (*)(JNIEnv*, jclass, typename NativeArg<std::decay_t<A>>::type...);
  auto fn = reinterpret_cast<Fn>(symbol);
  fn(env, nativeClassArgument(env, classPath), NativeArg<std::decay_t<A>>::make(env, std::forward<A>(args))...);
  return true;
}

// Calls a native method that returns a String, now on this thread: its text, or nullopt when
// the native is missing or returns null.
template <typename... A>
std::optional<std::string> callNativeForText(const std::string& classPath, const std::string& method,
                                             const A&... args) {
  void* symbol = findNativeMethod(classPath, method);
  if (!symbol) return std::nullopt;
  JNIEnv* env = jni::currentEnv();
  jni::LocalRefScope frame;
  using Fn = jstring (*)(JNIEnv*, jclass, typename NativeArg<A>::type...);
  auto fn = reinterpret_cast<Fn>(symbol);
  jstring result = fn(env, nativeClassArgument(env, classPath), NativeArg<A>::make(env, args)...);
  if (result == nullptr) return std::nullopt;
  return jni::readObject(result).asString();
}

}  // namespace javaside
