// The test-side static call: JniHelper lookup, A-form call by result kind, every reference released.
#include "JavaCalls.h"

#include "platform/jni/JavaEnvironment.h"
#include "platform/jni/JniHelper.h"
#include "platform/jni/MethodSignature.h"

#include <cstring>
#include <vector>

namespace testsupport {

// Makes one static Java call from a JNI signature: the parameter codes choose how each argument is
// stored, and the result code chooses the Call...MethodA function. A signature that does not
// parse, an argument count that differs from it or a failed lookup returns Null before any call,
// with found left false. Found is thus what tells a missing method from one that returned null.
jni::Value callStatic(const std::string& classPath, const std::string& method, const std::string& signature,
                      const jni::Args& args, bool* found) {
  if (found) *found = false;
  jni::MethodSignature sig;
  if (!jni::MethodSignature::parse(signature, sig) || sig.params().size() != args.size()) return jni::Null{};
  jni::JniMethodInfo info;
  if (!jni::JniHelper::getStaticMethodInfo(info, classPath.c_str(), method.c_str(), signature.c_str())) {
    return jni::Null{};
  }
  if (found) *found = true;
  JNIEnv* env = info.env;
  std::vector<jvalue> values(args.size());
  std::vector<jobject> made;
  for (size_t i = 0; i < args.size(); ++i) {
    jvalue& v = values[i];
    // jvalue is a union; clearing it first leaves no stray bytes beside a small member such as a
    // jboolean.
    std::memset(&v, 0, sizeof v);
    switch (sig.params()[i].code) {
      case 'Z': v.z = args[i].asBool(); break;
      case 'B': v.b = static_cast<jbyte>(args[i].asLong()); break;
      case 'C': v.c = static_cast<jchar>(args[i].asLong()); break;
      case 'S': v.s = static_cast<jshort>(args[i].asLong()); break;
      case 'I': v.i = args[i].asInt(); break;
      case 'J': v.j = args[i].asLong(); break;
      case 'F': v.f = static_cast<jfloat>(args[i].asDouble()); break;
      case 'D': v.d = args[i].asDouble(); break;
      default:
        // Each object made here is a local reference owned by this function, so it is noted in
        // made for release after the call.
        v.l = jni::newLocalObject(args[i]);
        made.push_back(v.l);
        break;
    }
  }
  jni::Value result;
  jclass cls = info.classID;
  jmethodID id = info.methodID;
  switch (sig.result().code) {
    case 'V': env->CallStaticVoidMethodA(cls, id, values.data()); break;
    case 'Z': result = env->CallStaticBooleanMethodA(cls, id, values.data()) != JNI_FALSE; break;
    case 'I': result = static_cast<int32_t>(env->CallStaticIntMethodA(cls, id, values.data())); break;
    case 'J': result = static_cast<int64_t>(env->CallStaticLongMethodA(cls, id, values.data())); break;
    case 'F': result = env->CallStaticFloatMethodA(cls, id, values.data()); break;
    case 'D': result = env->CallStaticDoubleMethodA(cls, id, values.data()); break;
    default: {
      jobject object = env->CallStaticObjectMethodA(cls, id, values.data());
      // The value is read out before the reference is deleted, as the object may not be used after
      // that.
      result = jni::readObject(object);
      env->DeleteLocalRef(object);
      break;
    }
  }
  // The arguments must outlive the call. Releasing them here keeps the local reference table from
  // filling up when a test calls in a loop.
  for (jobject o : made) env->DeleteLocalRef(o);
  env->DeleteLocalRef(cls);
  return result;
}

}  // namespace testsupport
