// KWJniBridge: method lookup through the engine's JNI utilities, Java string conversion and the
// release of every local reference a call made.
#include "KWJniBridge.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "platform/jni/JniHelper.h"

std::string KWJniBridge::textFromJava(jstring text) { return jni::JniHelper::jstring2string(text); }

bool KWJniBridge::hasStaticMethod(const char* className, const char* method, const char* signature) {
  return Call(className, method, signature).found();
}

KWJniBridge::Call::Call(const char* className, const char* method, const char* signature)
    : className_(className), method_(method) {
  jni::JniMethodInfo info;
  // A failed lookup leaves all three members null: found() is false and the destructor does
  // nothing. The arg() and finish() methods use env_ unchecked, so callers must test found()
  // first.
  if (!jni::JniHelper::getStaticMethodInfo(info, className, method, signature)) return;
  env_ = info.env;
  class_ = info.classID;
  methodId_ = info.methodID;
}

KWJniBridge::Call::~Call() {
  if (env_ == nullptr) return;
  // Releasing here matters for native threads that do not return to Java, where local references
  // would otherwise pile up.
  for (jobject local : locals_) env_->DeleteLocalRef(local);
  if (class_ != nullptr) env_->DeleteLocalRef(class_);
}

jstring KWJniBridge::Call::arg(const std::string& text) {
  jstring java = env_->NewStringUTF(text.c_str());
  // NewStringUTF gives null when it fails; only real references are recorded for release.
  if (java != nullptr) locals_.push_back(java);
  return java;
}

jstring KWJniBridge::Call::arg(std::string&& text) {
  jstring java = jni::JniHelper::newString(env_, std::move(text));
  if (java != nullptr) locals_.push_back(java);
  return java;
}

jstring KWJniBridge::Call::arg(const char* text) { return arg(std::string(text == nullptr ? "" : text)); }

jstring KWJniBridge::Call::arg(const std::string* text) { return text == nullptr ? nullptr : arg(*text); }

jobjectArray KWJniBridge::Call::arg(const std::vector<std::string>& texts) {
  jclass stringClass = env_->FindClass("java/lang/String");
  if (stringClass == nullptr) {
    // A failed FindClass leaves an exception pending, and most JNI calls are not allowed until it
    // is cleared.
    env_->ExceptionClear();
    return nullptr;
  }
  locals_.push_back(stringClass);
  // The empty string is the initial value of each element, so the array holds no nulls before the
  // loop fills it.
  jstring empty = arg(std::string());
  jobjectArray array = env_->NewObjectArray(static_cast<jsize>(texts.size()), stringClass, empty);
  if (array == nullptr) return nullptr;
  locals_.push_back(array);
  for (size_t i = 0; i < texts.size(); ++i) {
    jstring text = env_->NewStringUTF(texts[i].c_str());
    env_->SetObjectArrayElement(array, static_cast<jsize>(i), text);
    // The array keeps the element alive, so the local reference goes at once; a long list would
    // otherwise fill the local reference table.
    if (text != nullptr) env_->DeleteLocalRef(text);
  }
  return array;
}

bool KWJniBridge::Call::finish() {
  // Has to run straight after the Java call, before its result is used or further JNI calls are
  // made.
  if (!env_->ExceptionCheck()) return true;
  env_->ExceptionClear();
  KWLog::log("\n LOG: Java method %s.%s threw; its result is not used", className_, method_);
  return false;
}

void KWJniBridge::Call::drop(jobject result) {
  if (result != nullptr) env_->DeleteLocalRef(result);
}

std::string KWJniBridge::Call::takeText(jstring result) {
  // The text is copied out first, as the reference is invalid after drop().
  std::string text = textFromJava(result);
  drop(result);
  return text;
}
