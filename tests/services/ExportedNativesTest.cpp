// The app's Java part binds its native methods by symbol name: every callback of the social
// login, the profile picture and the partner SDK must be found by the dynamic loader under
// exactly that name.
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// Asks the dynamic loader for a fixed list of JNI entry points and fails for those it cannot find
// in the running test process. Each name is Java_, the package path with underscores for the dots,
// the class and the method, so nativeFbUserName of com.vrl.kitewing.modules.UtilHelper must be
// exported as Java_com_vrl_kitewing_modules_UtilHelper_nativeFbUserName. The natives are not
// called, so a wrong parameter list or return type would still pass here. Renaming a native means
// changing its entry too.
const char* const kSymbols[] = {
    "Java_com_vrl_centralizedsocial_CentralizedSocialHelper_loginSucceed",
    "Java_com_vrl_centralizedsocial_CentralizedSocialHelper_getInstallGameFriendsSuccess",
    "Java_com_vrl_centralizedsocial_CentralizedSocialHelper_loginFailed",
    "Java_com_vrl_centralizedsocial_CentralizedSocialHelper_facebookConnectionFailed",
    "Java_com_vrl_centralizedsocial_CentralizedSocialHelper_processStarted",
    "Java_com_vrl_centralizedsocial_CentralizedSocialHelper_processEnded",
    "Java_com_vrl_centralizedsocial_CentralizedSocialHelper_socialInviteSuccess",
    "Java_com_vrl_kitewing_modules_UtilHelper_nativeFbUserName",
    "Java_com_larkspurplay_tessera_TesseraFacebookHelper_getInstallGameFriendsSuccess",
    "Java_com_larkspurplay_tessera_TesseraFacebookHelper_processStarted",
    "Java_com_larkspurplay_tessera_TesseraGooglePlusHelper_processStarted",
    "Java_com_larkspurplay_tessera_TesseraEventsHelper_processStarted",
    "Java_com_larkspurplay_tessera_TesseraFacebookHelper_processEnded",
    "Java_com_larkspurplay_tessera_TesseraGooglePlusHelper_processEnded",
    "Java_com_larkspurplay_tessera_TesseraEventsHelper_processEnded",
    "Java_com_larkspurplay_tessera_TesseraInAppHelper_onResult",
    "Java_com_larkspurplay_tessera_TesseraInAppHelper_onPurchaseSuccessful",
    "Java_com_larkspurplay_tessera_TesseraInAppHelper_onPurchaseFailed",
    "Java_com_larkspurplay_tessera_TesseraInAppHelper_onConsumeSuccessful",
    "Java_com_larkspurplay_tessera_TesseraInAppHelper_onConsumeFailed",
    "Java_com_larkspurplay_tessera_TesseraInAppHelper_awardCurrency",
    "Java_com_larkspurplay_tessera_TesseraInAppHelper_awardFreeCurrency",
    "Java_com_larkspurplay_tessera_TesseraInAppHelper_addCoins",
    "Java_com_larkspurplay_tessera_TesseraInAppHelper_addGems",
    "Java_com_larkspurplay_tessera_TesseraInAppHelper_inAppStarted",
    "Java_com_larkspurplay_tessera_TesseraInAppHelper_inAppEnded",
    "Java_com_larkspurplay_tessera_TesseraInAppHelper_inAppShowProgress",
    "Java_com_larkspurplay_tessera_TesseraInAppHelper_inAppHideProgress",
    "Java_com_larkspurplay_tessera_TesseraIdentityHelper_membershipFriendListCompleted",
    "Java_com_larkspurplay_tessera_TesseraIdentityHelper_initialAuthenticationCompleted",
    "Java_com_larkspurplay_tessera_TesseraIdentityHelper_getInviteCode",
};

TEST(ExportedNativesTest, EveryCallbackResolvesByItsJavaName) {
  // RTLD_DEFAULT searches the program and the libraries loaded with it, so a native that is
  // static, hidden or compiled without C linkage comes back as null even when its code is linked
  // in. EXPECT lets the loop go on after a failure and the streamed symbol names the culprit, so
  // one run lists all the gaps.
  for (const char* symbol : kSymbols) EXPECT_NE(dlsym(RTLD_DEFAULT, symbol), nullptr) << symbol;
}

}  // namespace
