// KWJniBridge: method lookup through the engine's JNI utilities, Java string conversion and the
// release of every local reference a call made.
#include "KWJniBridge.h"

#include "KWLog.h"
#include "jni/JniHelper.h"

std::string KWJniBridge::textFromJava(jstring text) { return jni::JniHelper::jstring2string(text); }

KWJniBridge::Call::Call(const char* className, const char* method, const char* signature)
    : className_(className), method_(method) {
  jni::JniMethodInfo info;
  if (!jni::JniHelper::getStaticMethodInfo(info, className, method, signature)) return;
  env_ = info.env;
  class_ = info.classID;
  methodId_ = info.methodID;
}

KWJniBridge::Call::~Call() {
  if (env_ == nullptr) return;
  for (jobject local : locals_) env_->DeleteLocalRef(local);
  if (class_ != nullptr) env_->DeleteLocalRef(class_);
}

jstring KWJniBridge::Call::arg(const std::string& text) {
  jstring java = env_->NewStringUTF(text.c_str());
  if (java != nullptr) locals_.push_back(java);
  return java;
}

jstring KWJniBridge::Call::arg(const char* text) { return arg(std::string(text == nullptr ? "" : text)); }

bool KWJniBridge::Call::finish() {
  if (!env_->ExceptionCheck()) return true;
  env_->ExceptionClear();
  KWLog::log("\n LOG: Java method %s.%s threw; its result is not used", className_, method_);
  return false;
}

void KWJniBridge::Call::drop(jobject result) {
  if (result != nullptr) env_->DeleteLocalRef(result);
}

std::string KWJniBridge::Call::takeText(jstring result) {
  std::string text = textFromJava(result);
  drop(result);
  return text;
}
