// Bridge functions of the device facts and actions: one plain function per static Java method of
// the core, utility and web view helpers.
#pragma once

#include <string>

// Carries calls from native code to static Java methods through plain functions, so callers need
// no JNI types. Getters return by value and give a neutral result when the Java method is missing:
// empty text, 0 or false, except that the date function hands back its input. The actions return
// nothing, so a caller cannot learn from them whether the Java side did anything.
std::string getUDIDJNI();
std::string getOSVersionJNI();
std::string getDeviceNameJNI();
std::string getAndroidIDJNI();
std::string getMacAddressJNI();
std::string getNetworkTypeJNI();
float getBundledVersionJNI();
std::string getAppVersionNameJNI();
std::string getBuildNumberJNI();
std::string getGameConfigurationsJNI();
std::string getformatedDateFromSecondsJNI(const std::string& seconds);
std::string getSHA256JNI(const std::string& text);
std::string getSHA256JNI(std::string&& text);
int getDevicePlatformJNI();
float getScreenSizeInchesJNI();
std::string getAppStoreHttpLinkJNI();
bool isLoadingDialogShowingJNI();

void showAlertDialogJNI(const std::string& first, const std::string& second);
void showExitDialogJNI();
void showProgressDialogJNI(const std::string& first, const std::string& second);
void hideProgressDialogJNI();
void openURLJNI(const std::string& url);
void openAppStoreJNI();
void openFanPageJNI(const std::string& link);
void quitGameJNI();
void saveUserLanguageJNI(const std::string& code);
void tapjoyPPEActionCompleteJNI(const std::string& value);
void smsShareJNI(const std::string& text);
void emailShareJNI(const std::string& subject, const std::string& body);
