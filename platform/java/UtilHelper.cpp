// The desktop utility helper.
#include "platform/java/UtilHelper.h"

#include "platform/java/JavaSide.h"
#include "platform/os/os.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace javaside {
namespace {

// Builds the utility class's method table from two data tables and a few single functions. Each
// kFacts row becomes a function that reads one device setting, and each kActions row becomes one
// that logs its arguments. The other entries hash text, format dates, ask JavaSide to quit, log a
// picture request or return their input. sha256Hex and formatDate do the real work and can also be
// called directly from C++.
const char* const kTag = "UtilHelper";

// Facts answered from the settings: method, signature, settings key.
struct Fact {
  const char* method;
  const char* signature;
  const char* key;
};
const Fact kFacts[] = {
    {"getUDID", "()Ljava/lang/String;", "udid"},
    {"getOSVersion", "()Ljava/lang/String;", "osVersion"},
    {"getDeviceName", "()Ljava/lang/String;", "deviceName"},
    {"getAndroidID", "()Ljava/lang/String;", "androidId"},
    {"getMacAddress", "()Ljava/lang/String;", "macAddress"},
    {"getNetworkName", "()Ljava/lang/String;", "networkName"},
    {"getAppVersion", "()F", "appVersion"},
    {"getAppVersionName", "()Ljava/lang/String;", "appVersionName"},
    {"getBuildNumber", "()Ljava/lang/String;", "buildNumber"},
    {"getGameConfigurations", "()Ljava/lang/String;", "gameConfigurations"},
    {"getDevicePlatform", "()I", "devicePlatform"},
    {"getScreenSizeInches", "()F", "screenSizeInches"},
    {"getAppStoreHttpLink", "()Ljava/lang/String;", "appStoreHttpLink"},
};

jni::StaticMethod factMethod(const Fact& fact) {
  const std::string key = fact.key;
  // The last character of the signature tells the return type: "()F" gives 'F' and "()I" gives
  // 'I', while "()Ljava/lang/String;" gives ';' and is answered as text. A new fact with another
  // return type, such as boolean, needs its own branch below.
  const char result = std::string(fact.signature).back();
  return [key, result](const jni::Args&) -> jni::Value {
    // Looked up at call time and not when the table is built, so the table can outlast a change of
    // the settings.
    DeviceSettings& settings = JavaSide::instance().settings();
    if (result == 'F') return static_cast<float>(settings.number(key));
    if (result == 'I') return static_cast<int32_t>(settings.number(key));
    return settings.text(key);
  };
}

// Actions the desktop only logs: method, signature.
struct Action {
  const char* method;
  const char* signature;
};
const Action kActions[] = {
    {"openAppGooglePlay", "()V"},
    {"openFanPage", "(Ljava/lang/String;)V"},
    {"saveUserLanguage", "(Ljava/lang/String;)V"},
    {"tapjoyPPEActionComplete", "(Ljava/lang/String;)V"},
    {"smsShare", "(Ljava/lang/String;)V"},
    {"emailShare", "(Ljava/lang/String;Ljava/lang/String;)V"},
};

jni::StaticMethod actionMethod(const Action& action) {
  const std::string method = action.method;
  return [method](const jni::Args& args) -> jni::Value {
    std::string text;
    // Each argument adds a space and its description, so emailShare logs two parts after its name
    // and openAppGooglePlay none.
    for (const auto& a : args) text += " " + a.describe();
    os::logPrint(os::kLogInfo, kTag, "%s%s", method.c_str(), text.c_str());
    return jni::Null{};
  };
}

jni::Value quitGame(const jni::Args&) {
  os::logPrint(os::kLogInfo, kTag, "quitGame");
  JavaSide::instance().requestQuit();
  return jni::Null{};
}

jni::Value calculateSHA256(const jni::Args& a) { return UtilHelper::sha256Hex(a[0].text()); }

// The argument is the decimal text of a time in seconds; text that is not one comes back unchanged.
jni::Value getFormatedDate(const jni::Args& a) {
  const std::string text = a[0].asString();
  if (text.empty()) return text;
  // strtoll sets errno on overflow but never clears it, so a leftover error would make a good
  // number look bad.
  errno = 0;
  char* end = nullptr;
  const long long seconds = std::strtoll(text.c_str(), &end, 10);
  // Rejects a number out of range, text with no digits such as "abc", and trailing characters as
  // in "12x". Leading spaces and a sign are accepted by strtoll, so "-5" is a valid time.
  if (errno != 0 || end == text.c_str() || *end != '\0') return text;
  return UtilHelper::formatDate(seconds);
}

// The desktop has no Facebook: the request is logged (without the id) and no picture follows.
jni::Value getPictureForFacebookId(const jni::Args& a) {
  os::logPrint(os::kLogInfo, kTag, "getPictureForFacebookId tag %d", a[0].asInt());
  return jni::Null{};
}

// The desktop has no cipher: text passes through unchanged.
jni::Value passThrough(const jni::Args& a) { return a[0]; }

// Runs once, for the static table in helperClass. A new fact or action needs only a row in its
// table; anything with its own logic is added here.
std::vector<JavaMethod> methods() {
  std::vector<JavaMethod> out;
  for (const Fact& f : kFacts) out.push_back({f.method, f.signature, factMethod(f)});
  for (const Action& x : kActions) out.push_back({x.method, x.signature, actionMethod(x)});
  out.push_back({"quitGame", "()V", &quitGame});
  out.push_back({"calculateSHA256", "(Ljava/lang/String;)Ljava/lang/String;", &calculateSHA256});
  out.push_back({"getFormatedDate", "(Ljava/lang/String;)Ljava/lang/String;", &getFormatedDate});
  out.push_back({"getEncryptedString", "(Ljava/lang/String;)Ljava/lang/String;", &passThrough});
  out.push_back({"getDecryptedString", "(Ljava/lang/String;)Ljava/lang/String;", &passThrough});
  out.push_back({"getPictureForFacebookId", "(ILjava/lang/String;)V", &getPictureForFacebookId});
  return out;
}

}  // namespace

const HelperClass& UtilHelper::helperClass() {
  static const HelperClass cls{kUtilHelper, methods(), nullptr};
  return cls;
}

std::string UtilHelper::sha256Hex(const std::string& text) {
  // Sized for the largest digest OpenSSL offers; SHA-256 fills 32 bytes and sets length to 32,
  // which gives 64 hex characters.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    os::logPrint(os::kLogError, kTag, "SHA-256 failed");
    // An empty result means failure, since a successful hash is never empty, even for empty text.
    return std::string();
  }
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // The high four bits come first, so the byte 0xa3 becomes "a3".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0x0f];
  }
  return hex;
}

std::string UtilHelper::formatDate(int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  // localtime_r fails when the year does not fit its field; the plain number is returned then. It
  // fills the caller's struct, so threads do not share a result. The outcome depends on the
  // machine's time zone.
  if (!localtime_r(&t, &local)) return std::to_string(seconds);
  char buf[64];
  std::strftime(buf, sizeof buf, "%b %Y %H:%M:%S", &local);
  // The day is added by hand because %d would pad it to two digits. Time 0 in UTC gives "1 Jan
  // 1970 00:00:00" with English month names.
  return std::to_string(local.tm_mday) + " " + buf;
}

}  // namespace javaside
