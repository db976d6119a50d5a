// The engine's JNI utilities as the native code calls them: the calling thread's env, the static
// method lookup by class path, name and signature, and Java string to text.
#pragma once

#include <jni.h>

#include <string>

namespace jni {

struct JniMethodInfo {
  JNIEnv* env = nullptr;
  jclass classID = nullptr;    // a local reference the caller deletes after the call
  jmethodID methodID = nullptr;
};

class JniHelper {
 public:
  // The VM handed over at library load, else the in-process one.
  static JavaVM* getJavaVM();
  static void setJavaVM(JavaVM* vm);
  // The calling thread's env, attaching the thread on demand.
  static JNIEnv* getEnv();

  // Fills info and returns true when the class and its static method exist. When either is
  // missing it returns false, clears the pending exception, leaves no local reference and logs
  // nothing: a missing Java method is an expected case for the callers.
  static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                  const char* signature);

  // A new local Java string that takes the text over: on the in-process VM uncopied and whole,
  // elsewhere NewStringUTF of it. Null when none could be made.
  static jstring newString(JNIEnv* env, std::string&& text);

  // The UTF-8 text of a Java string; "" for null.
  static std::string jstring2string(jstring str);
};

}  // namespace jni
