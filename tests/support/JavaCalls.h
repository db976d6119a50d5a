// Calling a static Java method from a test the way native code does (lookup, call, release),
// with arguments and result as jni::Value.
#pragma once

#include "platform/jni/JavaValue.h"

#include <string>

namespace testsupport {

// Calls classPath.method(signature) with the arguments converted to the signature's types.
// found (when given) tells whether the method existed; a missing one gives Null.
jni::Value callStatic(const std::string& classPath, const std::string& method, const std::string& signature,
                      const jni::Args& args = {}, bool* found = nullptr);

}  // namespace testsupport
