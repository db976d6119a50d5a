// Bridge functions of the device facts and actions, each one call through KWJniBridge.
#include "KWUtilJni.h"

#include "KWJniBridge.h"

namespace {
// Class names use the slash form that JNI lookups expect, so they must stay in step with the Java
// packages. Dialogs go to the core helper, opening an address goes to the web view helper, and the
// rest goes to the utility helper.
const char* const kCoreHelper = "com/vrl/kitewing/core/KWJCoreHelper";
const char* const kUtilHelper = "com/vrl/kitewing/modules/UtilHelper";
const char* const kWebViewHelper = "com/vrl/kitewing/modules/WebViewHelper";
// A JNI signature lists the parameter types in brackets, then the result type; V means no result.
// Java methods are found by name and signature together, so a changed parameter on the Java side
// needs a changed constant here.
const char* const kTextResult = "()Ljava/lang/String;";
const char* const kTextToText = "(Ljava/lang/String;)Ljava/lang/String;";
const char* const kText = "(Ljava/lang/String;)V";
const char* const kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
const char* const kNothing = "()V";
}  // namespace

// The fourth argument is the result when the Java method is missing, here an empty text.
std::string getUDIDJNI() { return KWJniBridge::callText(kUtilHelper, "getUDID", kTextResult, ""); }
std::string getOSVersionJNI() { return KWJniBridge::callText(kUtilHelper, "getOSVersion", kTextResult, ""); }
std::string getDeviceNameJNI() { return KWJniBridge::callText(kUtilHelper, "getDeviceName", kTextResult, ""); }
std::string getAndroidIDJNI() { return KWJniBridge::callText(kUtilHelper, "getAndroidID", kTextResult, ""); }
std::string getMacAddressJNI() { return KWJniBridge::callText(kUtilHelper, "getMacAddress", kTextResult, ""); }
std::string getNetworkTypeJNI() { return KWJniBridge::callText(kUtilHelper, "getNetworkName", kTextResult, ""); }
float getBundledVersionJNI() { return KWJniBridge::callFloat(kUtilHelper, "getAppVersion", "()F", 0.0f); }
std::string getAppVersionNameJNI() {
  return KWJniBridge::callText(kUtilHelper, "getAppVersionName", kTextResult, "");
}
std::string getBuildNumberJNI() { return KWJniBridge::callText(kUtilHelper, "getBuildNumber", kTextResult, ""); }
std::string getGameConfigurationsJNI() {
  return KWJniBridge::callText(kUtilHelper, "getGameConfigurations", kTextResult, "");
}
// The seconds travel as text because the Java method takes a String. They are passed twice, first
// as the fallback and then as the argument, so for "3600" a missing method gives back "3600"
// instead of a date.
std::string getformatedDateFromSecondsJNI(const std::string& seconds) {
  return KWJniBridge::callText(kUtilHelper, "getFormatedDate", kTextToText, seconds, seconds);
}
// A missing method gives the empty text, never the input, which holds the shared salt.
std::string getSHA256JNI(const std::string& text) {
  return KWJniBridge::callText(kUtilHelper, "calculateSHA256", kTextToText, "", text);
}
// Chosen for temporaries and moved texts. The named parameter is itself an lvalue, so without
// std::move the bridge would not receive it as an rvalue.
std::string getSHA256JNI(std::string&& text) {
  return KWJniBridge::callText(kUtilHelper, "calculateSHA256", kTextToText, "", std::move(text));
}
int getDevicePlatformJNI() { return KWJniBridge::callInt(kUtilHelper, "getDevicePlatform", "()I", 0); }
float getScreenSizeInchesJNI() { return KWJniBridge::callFloat(kUtilHelper, "getScreenSizeInches", "()F", 0.0f); }
std::string getAppStoreHttpLinkJNI() {
  return KWJniBridge::callText(kUtilHelper, "getAppStoreHttpLink", kTextResult, "");
}
// With false as the fallback, a missing method reads as no dialog showing.
bool isLoadingDialogShowingJNI() { return KWJniBridge::callBool(kCoreHelper, "isLoadingDialogShowing", "()Z", false); }

void showAlertDialogJNI(const std::string& first, const std::string& second) {
  KWJniBridge::callVoid(kCoreHelper, "showAlertDialog", kTwoTexts, first, second);
}
void showExitDialogJNI() { KWJniBridge::callVoid(kCoreHelper, "showExitDialog", kNothing); }
// What is a progress dialog here is a loading dialog in Java, the same one that
// isLoadingDialogShowing asks about.
void showProgressDialogJNI(const std::string& first, const std::string& second) {
  KWJniBridge::callVoid(kCoreHelper, "showLoadingDialog", kTwoTexts, first, second);
}
void hideProgressDialogJNI() { KWJniBridge::callVoid(kCoreHelper, "hideLoadingDialog", kNothing); }
void openURLJNI(const std::string& url) { KWJniBridge::callVoid(kWebViewHelper, "openUrl", kText, url); }
void openAppStoreJNI() { KWJniBridge::callVoid(kUtilHelper, "openAppGooglePlay", kNothing); }
void openFanPageJNI(const std::string& link) { KWJniBridge::callVoid(kUtilHelper, "openFanPage", kText, link); }
void quitGameJNI() { KWJniBridge::callVoid(kUtilHelper, "quitGame", kNothing); }
void saveUserLanguageJNI(const std::string& code) {
  KWJniBridge::callVoid(kUtilHelper, "saveUserLanguage", kText, code);
}
void tapjoyPPEActionCompleteJNI(const std::string& value) {
  KWJniBridge::callVoid(kUtilHelper, "tapjoyPPEActionComplete", kText, value);
}
void smsShareJNI(const std::string& text) { KWJniBridge::callVoid(kUtilHelper, "smsShare", kText, text); }
// Both parameters are String in the signature, so only their order tells subject from body.
void emailShareJNI(const std::string& subject, const std::string& body) {
  KWJniBridge::callVoid(kUtilHelper, "emailShare", kTwoTexts, subject, body);
}
