// TesseraX: the game's entry to the partner services SDK. It reports named events, lets the SDK
// show its Facebook invite, wall post and friends-who-play lookup, shows and hides the SDK's
// Google+ button, asks for takeover offers, opens the promoted sister game, starts the player's
// membership, looks members up by friend codes and routes purchases through the SDK. Every
// request is one static Java call of the bridge (TesseraBridge.h); the SDK's purchase results go
// straight to the purchase bridge. A node only so that it can be the target of the delayed
// delivery of a friend-code reply; it is never added to a scene.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Node.h"

class KWArray;
class KWMap;
class TesseraWrapperDelegate;

class TesseraX : public engine::Node {
 public:
  // The friend-code reply waits this long for its delivery.
  static constexpr float kFriendListDeliveryDelay = 3.0f;

  // Made on first use.
  static TesseraX* sharedInstance();
  // Drops the shared instance; the next call makes a fresh one (see TKSingletons).
  static void purgeSharedInstance();
  // A delegate that goes away stops being the delegate; a reply waiting for it is dropped.
  static void delegateDestroyed(TesseraWrapperDelegate* delegate);
  ~TesseraX() override;

  // Where the player's own invite code comes from: the game's user record (the game sets it;
  // without it the code is empty).
  static void setInviteCodeSource(std::function<std::string()> source);
  // The invite code as last read on the engine thread; safe on any thread (the SDK asks for it
  // from its own).
  static std::string publishedInviteCode();

  void setDelegate(TesseraWrapperDelegate* delegate) { m_delegate = delegate; }
  TesseraWrapperDelegate* getDelegate() const { return m_delegate; }

  // ---- Facebook through the SDK ----
  void inviteFacebookFriendsWithDelegate(TesseraWrapperDelegate* delegate);
  // The first four texts go to the SDK's wall post in order; the fifth is not used.
  void postMsgOnFacebookWallWithDelegate(TesseraWrapperDelegate* delegate, const std::string& first,
                                         const std::string& second, const std::string& third,
                                         const std::string& fourth, const std::string& unused);
  // The result arrives as tesseraWrapperInstalledFriendsSuccess.
  void getFacebookInstalledFriendsWithDelegate(TesseraWrapperDelegate* delegate);
  void logoutFromFacebook();
  bool isFacebookLoggedIn();

  // ---- events and the SDK's own content ----
  void logEvent(const std::string& eventName);
  // The parameters are a JSON object as text, passed unchanged (an empty text too).
  void logEventWithParams(const std::string& eventName, const std::string& parameters);
  void loadGooglePlus(const std::string& text);
  void hideGooglePlusBtn();
  bool tesseraIsTakeoversOffersAvailable();
  void openGlitterpop();

  // ---- membership and friend codes ----
  void initializeTesseraMembership(const std::string& inviteCode, bool flag);
  // Sends the codes (texts; anything else counts as an empty code) to the SDK's member lookup
  // as a JSON array; the reply reaches the delegate's onCompletion 3 seconds after it arrives.
  void findMemberWithFriendCode(TesseraWrapperDelegate* delegate, const KWArray* codes);
  // The player's own invite code, from the game's user record.
  std::string getInviteCode();

  // ---- purchases (used by the purchase bridge) ----
  // The SDK starts buying the product; the outcome comes back through its purchase callbacks.
  void buyProduct(const std::string& productId);
  // The SDK clears its pending-buy marker.
  void removePending();
  // The SDK consumes its pending purchases; each comes back through its purchase callbacks.
  void consumePendingItem();
  // The SDK's mapping of the product id; empty when it cannot be asked.
  std::string getBundleIdForProdcutId(const std::string& productId);
  // Always empty: callers show the catalogue's price.
  std::string getLocalizedPriceForProductId(const std::string& productId);
  // Forwarded to the purchase bridge as the SDK's purchase callbacks of these names are.
  void inAppStarted();
  void inAppEnded();
  void inAppShowProgress();
  void inAppHideProgress();
  void onConsumeFailed(int code);
  // Do nothing.
  void eventDidReceiveWithParameters(const std::string& eventName, KWMap* parameters);
  void socialInstalledFriendsDidSucceeded() {}

  // ---- reports of the SDK (on the engine thread); none clears the delegate ----
  void onGetFacebookInstallGameFriendsSuccess(const std::string& first, const std::string& second);
  void onTeserraProcessStarted();
  void onTeserraProcessEnded();
  // Keeps the reply (replacing an earlier one) and delivers it once, 3 seconds after the first
  // reply that found no delivery pending.
  void membershipFriendListCompleted(const std::string& reply);
  void onError();

 private:
  TesseraX() = default;
  void membershipFriendListCompletedCallback(float dt);
  void publishInviteCode();

  TesseraWrapperDelegate* m_delegate = nullptr;
  std::string m_friendListReply;
};
