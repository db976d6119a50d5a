// KWJniBridge: the one way the library calls a static Java method. Each call looks the method up
// by class path, name and signature, gives the caller's neutral value when it is missing, passes
// texts as new Java strings (a text passed by move is handed over, not copied), and releases
// every local reference it made before returning.
#pragma once

#include <jni.h>

#include <string>
#include <utility>
#include <vector>

class KWJniBridge {
 public:
  // False when the method is missing or threw.
  template <typename... Args>
  static bool callVoid(const char* className, const char* method, const char* signature, Args&&... args) {
    Call call(className, method, signature);
    if (!call.found()) return false;
    call.env()->CallStaticVoidMethod(call.classRef(), call.methodId(), call.arg(std::forward<Args>(args))...);
    return call.finish();
  }

  // True when the Java side offers the static method.
  static bool hasStaticMethod(const char* className, const char* method, const char* signature);

  template <typename... Args>
  static std::string callText(const char* className, const char* method, const char* signature,
                              const std::string& missing, Args&&... args) {
    Call call(className, method, signature);
    if (!call.found()) return missing;
    jobject result = call.env()->CallStaticObjectMethod(call.classRef(), call.methodId(),
        call.arg(std::forward<Args>(args))...);
    if (!call.finish()) {
      call.drop(result);
      return missing;
    }
    return call.takeText(static_cast<jstring>(result));
  }

  template <typename... Args>
  static bool callBool(const char* className, const char* method, const char* signature, bool missing,
                       Args&&... args) {
    Call call(className, method, signature);
    if (!call.found()) return missing;
    jboolean result = call.env()->CallStaticBooleanMethod(call.classRef(), call.methodId(),
        call.arg(std::forward<Args>(args))...);
    return call.finish() ? result != JNI_FALSE : missing;
  }

  template <typename... Args>
  static int callInt(const char* className, const char* method, const char* signature, int missing,
                     Args&&... args) {
    Call call(className, method, signature);
    if (!call.found()) return missing;
    jint result = call.env()->CallStaticIntMethod(call.classRef(), call.methodId(),
        call.arg(std::forward<Args>(args))...);
    return call.finish() ? static_cast<int>(result) : missing;
  }

  template <typename... Args>
  static float callFloat(const char* className, const char* method, const char* signature, float missing,
                         Args&&... args) {
    Call call(className, method, signature);
    if (!call.found()) return missing;
    jfloat result = call.env()->CallStaticFloatMethod(call.classRef(), call.methodId(),
        call.arg(std::forward<Args>(args))...);
    return call.finish() ? static_cast<float>(result) : missing;
  }

  // The UTF-8 text of a Java string; a null string is the empty text. Releases nothing.
  static std::string textFromJava(jstring text);

 private:
  // One call in progress: the looked-up method and the local references made for it.
  class Call {
   public:
    Call(const char* className, const char* method, const char* signature);
    ~Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    bool found() const { return methodId_ != nullptr; }
    JNIEnv* env() const { return env_; }
    jclass classRef() const { return class_; }
    jmethodID methodId() const { return methodId_; }

    // A copy of the text, cut at its first NUL as NewStringUTF does.
    jstring arg(const std::string& text);
    // The text itself, handed over whole.
    jstring arg(std::string&& text);
    jstring arg(const char* text);
    // A null pointer passes a null string.
    jstring arg(const std::string* text);
    // A new String array, every element set.
    jobjectArray arg(const std::vector<std::string>& texts);
    jint arg(int value) { return static_cast<jint>(value); }
    jdouble arg(float value) { return static_cast<jdouble>(value); }  // varargs promote floats
    jdouble arg(double value) { return static_cast<jdouble>(value); }
    jboolean arg(bool value) { return value ? JNI_TRUE : JNI_FALSE; }

    // False when the Java method threw; the exception is cleared and logged.
    bool finish();
    // Releases a result that is not going to be used.
    void drop(jobject result);
    // Copies a text result and releases it.
    std::string takeText(jstring result);

   private:
    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;
    jmethodID methodId_ = nullptr;
    const char* className_;
    const char* method_;
    std::vector<jobject> locals_;
  };
};
