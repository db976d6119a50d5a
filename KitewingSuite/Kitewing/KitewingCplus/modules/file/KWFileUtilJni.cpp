// Bridge functions of the file operations, and the Java side's call that hands over the
// external writable path.
#include "KWFileUtilJni.h"

#include <jni.h>

#include "KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniBridge.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniCallback.h"

namespace {
const char* const kCoreHelper = "com/vrl/kitewing/core/KWJCoreHelper";
const char* const kUtilHelper = "com/vrl/kitewing/modules/UtilHelper";
const char* const kPathToBool = "(Ljava/lang/String;)Z";
const char* const kTwoPathsToBool = "(Ljava/lang/String;Ljava/lang/String;)Z";
const char* const kTextToText = "(Ljava/lang/String;)Ljava/lang/String;";
}  // namespace

bool createDirectoryStructureJNI(const std::string& path) {
  return KWJniBridge::callBool(kCoreHelper, "createDirectoryStructure", kPathToBool, false, path);
}
bool moveFileJNI(const std::string& from, const std::string& to) {
  return KWJniBridge::callBool(kCoreHelper, "moveFile", kTwoPathsToBool, false, from, to);
}
bool copyFileJNI(const std::string& from, const std::string& to) {
  return KWJniBridge::callBool(kCoreHelper, "copyFile", kTwoPathsToBool, false, from, to);
}
bool doFileExistJNI(const std::string& path) {
  return KWJniBridge::callBool(kCoreHelper, "doFileExist", kPathToBool, false, path);
}
bool deleteFileAtPathJNI(const std::string& path) {
  return KWJniBridge::callBool(kCoreHelper, "deleteFileAtPath", kPathToBool, false, path);
}
bool moveAssetsFileToExternalAssetsJNI(const std::string& name) {
  return KWJniBridge::callBool(kCoreHelper, "moveAssetsFileToExternalAssets", kPathToBool, false, name);
}
std::string getEncryptedStringJNI(const std::string& text) {
  return KWJniBridge::callText(kUtilHelper, "getEncryptedString", kTextToText, "", text);
}
std::string getDecryptedStringJNI(const std::string& text) {
  return KWJniBridge::callText(kUtilHelper, "getDecryptedString", kTextToText, text, text);
}

// A static native: it receives the Java class. Java hands the path over before the engine runs
// its first frame, and the library needs it at once, so it is set on the calling thread.
extern "C" JNIEXPORT void JNICALL Java_com_vrl_kitewing_core_KWJCoreHelper_setNativeExternalWriteablePath(
    JNIEnv*, jclass, jstring path) {
  KWJniCallback::guard("KWJCoreHelper.setNativeExternalWriteablePath",
                       [&] { KWFileUtil::setExternalWriteablePath(KWJniBridge::textFromJava(path)); });
}
