// The JNI bridge (made in jni/TesseraBridge.cpp) to the partner SDK's Java classes under
// "com/larkspurplay/tessera/": one function per static method of its events, Facebook, purchase
// and identity classes (nothing happens when the method is missing; a query then answers false
// or the empty text). The SDK's reports come back through the exported callbacks there: the
// events, Facebook and Google+ reports reach the TesseraX that was made their target, the
// identity service's answer the friend-code manager that sent the last request, and the
// purchase results go straight to the purchase bridge.
#pragma once

#include <string>

class TesseraFriendCodeManager;
class TesseraX;

// The target of the events, Facebook and Google+ reports.
void setTesseraWrapperDelegate(TesseraX* wrapper);

// "com/larkspurplay/tessera/TesseraEventsHelper"
void openGlitterpopJNI();
bool tesseraIsTakeoversOffersAvailableJNI();
void logEventJNI(const std::string& eventName);
void logEventWithParamsJNI(const std::string& eventName, const std::string& parameters);
void googlePlusJNI(const std::string& text);
void hideGplusBtnJNI();

// "com/larkspurplay/tessera/TesseraFacebookHelper"; the three requests also set the target.
bool isFacebookLoggedInJNI();
void inviteFacebookFriendsWithDelegateJNI(TesseraX* wrapper);
void getFacebookInstalledFriendsWithDelegateJNI(TesseraX* wrapper);
void postMsgOnFacebookWallWithDelegateJNI(TesseraX* wrapper, const std::string& first, const std::string& second,
                                          const std::string& third, const std::string& fourth);
void logoutFromFacebookJNI();

// "com/larkspurplay/tessera/TesseraInAppHelper"
void tesseraBuyProduct(const std::string& productId);
void tesseraRemovePending();
void tesseraConsumePendingPurchases();
std::string getBundleIdForProdcutIdJNI(const std::string& productId);
std::string tesseraIsBuyAnyPending();
bool tesseraIsCheckPoint();

// "com/larkspurplay/tessera/TesseraIdentityHelper"
// The friend codes as a JSON array text.
void findMemberWithFriendCodeJNI(const std::string& codesJson);
void initializeTesseraMembershipJNI(const std::string& inviteCode, bool flag);
// Both make the manager the target of the identity service's answer.
void sendInitialAuthenticationJNI(TesseraFriendCodeManager* manager, const std::string& address,
                                  const std::string& parameters);
void sendFriendRequestJNI(TesseraFriendCodeManager* manager, const std::string& request);

// The callbacks stop reaching an object that is going away.
void forgetTesseraWrapper(TesseraX* wrapper);
void forgetFriendCodeManager(TesseraFriendCodeManager* manager);
