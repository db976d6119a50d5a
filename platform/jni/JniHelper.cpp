// The static-method lookup and string conversion over the calling thread's env.
#include "platform/jni/JniHelper.h"

#include "platform/jni/JavaEnvironment.h"

namespace jni {

namespace {
// Finds static Java methods and carries strings between C++ and Java on the calling thread's env.
// A successful lookup leaves the caller one class reference to delete, while the failure paths
// clear the pending exception so that later JNI calls start without one. The VM stored here
// affects only getJavaVM; getEnv goes to currentEnv regardless.
JavaVM* g_loadedVM = nullptr;
}  // namespace

JavaVM* JniHelper::getJavaVM() { return g_loadedVM ? g_loadedVM : javaVM(); }

void JniHelper::setJavaVM(JavaVM* vm) { g_loadedVM = vm; }

JNIEnv* JniHelper::getEnv() { return currentEnv(); }

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
  info = JniMethodInfo();
  if (!className || !methodName || !signature) return false;
  JNIEnv* env = getEnv();
  if (!env) return false;
  jclass cls = env->FindClass(className);
  if (!cls) {
    env->ExceptionClear();
    return false;
  }
  jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
  if (!method) {
    // The class was found, so its local reference has to be dropped here as well as the exception.
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
    return false;
  }
  info.env = env;
  info.classID = cls;
  info.methodID = method;
  return true;
}

jstring JniHelper::newString(JNIEnv* env, std::string&& text) {
  return env ? newLocalString(env, std::move(text)) : nullptr;
}

std::string JniHelper::jstring2string(jstring str) {
  if (!str) return std::string();
  JNIEnv* env = getEnv();
  const char* chars = env->GetStringUTFChars(str, nullptr);
  if (!chars) {
    env->ExceptionClear();
    return std::string();
  }
  // The explicit length keeps characters after an embedded NUL, and the copy must be made before
  // the release ends the buffer's life.
  std::string text(chars, static_cast<size_t>(env->GetStringUTFLength(str)));
  env->ReleaseStringUTFChars(str, chars);
  return text;
}

}  // namespace jni
