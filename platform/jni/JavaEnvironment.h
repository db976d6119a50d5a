// The in-process Java VM: a real JNIEnv (the JDK's jni.h) per thread whose function table serves
// the classes of JavaClassRegistry, and the JavaVM that hands those envs out.
//
// Supported: FindClass, GetStaticMethodID, CallStatic{Void,Object,Boolean,Int,Long,Float,Double}Method
// (variadic, V and A forms; arguments decoded from the signature), NewStringUTF, GetStringUTFChars and
// its release, GetStringUTFLength, NewByteArray, Get/SetByteArrayRegion, GetByteArrayElements and its
// release, GetArrayLength, NewObjectArray, Get/SetObjectArrayElement, DeleteLocalRef, ExceptionCheck,
// ExceptionClear, ExceptionOccurred, ExceptionDescribe. Every other slot logs once and returns 0/null.
//
// Missing classes and methods: FindClass / GetStaticMethodID return null and leave a pending
// NoClassDefFoundError / NoSuchMethodError, as a JVM does; ExceptionCheck sees it, ExceptionClear
// (or ExceptionDescribe) clears it. Bad indices leave ArrayIndexOutOfBoundsException, null
// arguments NullPointerException. A call through a method removed after its lookup does nothing.
//
// Local references are per thread and counted: localRefCount() or a LocalRefScope tells a test
// whether code left any behind. A LocalRefScope also frees what was made inside it when it ends,
// as a JVM does when a native method returns.
#pragma once

#include "platform/jni/JavaValue.h"

#include <jni.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace jni {

JavaVM* javaVM();
// The calling thread's env, attaching the thread on first use.
JNIEnv* currentEnv();
bool isCurrentThreadAttached();

// Live local references of the calling thread.
size_t localRefCount();
// String characters and array elements handed out and not yet released (all threads).
size_t pinnedBufferCount();

class LocalRefScope {
 public:
  LocalRefScope();
  ~LocalRefScope();  // frees the references made inside the scope that are still alive
  LocalRefScope(const LocalRefScope&) = delete;
  LocalRefScope& operator=(const LocalRefScope&) = delete;

  // References made inside this scope and not deleted yet.
  size_t leaked() const;

 private:
  uint64_t mark_;
};

// The calling thread's pending exception: its class ("" when none).
bool exceptionPending();
std::string pendingExceptionClass();
void clearPendingException();

// A new local reference holding the value (a string, byte array or String array); null for Null
// and for primitives, which are not objects.
jobject newLocalObject(const Value& value);
// A new local byte array that takes the bytes over, uncopied.
jobject newLocalObject(Bytes&& bytes);
// A new local string of env's thread that takes the text over, uncopied and whole (bytes past a
// NUL included). An env of another VM gets NewStringUTF of the text, cut at its first NUL.
jstring newLocalString(JNIEnv* env, std::string&& text);
// What a reference holds: a string, byte array or String array; Null for null or anything else.
Value readObject(jobject object);

}  // namespace jni
