// TKFacebookManager: the player's Facebook connection. It logs in through the partner SDK or the
// social wrapper, registers the Facebook id with the game server, keeps the stored Facebook
// friends in step with the server's and answers the one delegate waiting for a connect.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/UI/Common/TKAlertLayerDelegate.h"
#include "platform/engine/Ref.h"
#include "services/social/SLCSocialWrapperDelegate.h"
#include "services/tessera/TesseraWrapperDelegate.h"
#include "virtual_goods/network/VGRequestHandler.h"
#include "virtual_goods/network/VGRequestHandlerDelegate.h"

class KWArray;
class KWMap;
class TKSocialManagerDelegate;

class TKFacebookManager : public engine::Ref,
                          public TKAlertLayerDelegate,
                          public TesseraWrapperDelegate,
                          public SLCSocialWrapperDelegate,
                          public VGRequestHandlerDelegate {
 public:
  enum RequestTag { kRegisterTag = 1, kFriendsDeltaTag = 2 };
  // The register refusals that the server explains.
  enum RegisterRefusal { kOtherFacebookId = 1021, kFacebookIdTaken = 1022 };
  static constexpr const char* kConnectedDefault = "facebookConnected";

  // Made on first use.
  static TKFacebookManager* getSharedInstance();
  // Drops the shared instance (see TKSingletons).
  static void purgeSharedInstance();
  ~TKFacebookManager() override;

  bool getIsFacebookConnected() const { return m_connected; }
  // True drops the cached friends list; false also marks the player as not connected.
  void setIsFacebookConnected(bool connected);

  // Keeps the delegate (not retained) until the connect's result; when already connected it
  // hears onFacebookConnectSuccess at once, else the social layer is asked.
  void facebookConnectWithDelegate(TKSocialManagerDelegate* delegate);
  // The connect's result: success sets the flag; the waiting delegate, if any, hears it (once).
  void facebookConnectFinished(bool success);
  // Drops the cached friends and logs out through the social wrapper; the flag stays.
  void logoutFacebook();

  TKSocialManagerDelegate* getDelegate() const { return m_delegate.get(); }
  void nullifySocialManagerDelegate() { m_delegate.reset(); }
  // A delegate that stops waiting: the manager, when there is one, forgets it. One that goes is
  // forgotten by itself.
  static void forgetDelegate(TKSocialManagerDelegate* delegate);

  // Both social layers' answer: the friends who play (JSON with a "data" list) and the player's
  // own profile (JSON with "id" and "name").
  void onFacebookConnectSuccess(const std::string& friends, const std::string& me);
  // Posts the Facebook friends delta ("fbdelta") against the stored Facebook friends.
  void requestServerForFriends();
  // From stored (Facebook id -> social id): the friends of the friends data not stored yet, as
  // {"facebook_id"} maps; the caller releases the array.
  KWArray* getFBIdArrayA(KWMap* stored);
  // The social ids of the stored friends the last friends data no longer names; the caller
  // releases the array.
  KWArray* getFBIdArrayD(KWMap* stored);
  // The alert with the error text, then the logout.
  void showErrorPopUpAndFBLogout(float dt = 0);

  // ---- the social layers ----
  void tesseraProcessEnded() override {}
  void tesseraProcessStarted() override;
  void tesseraWrapperInstalledFriendsSuccess(const std::string& friends, const std::string& me) override;
  void onError() override;
  void socialProcessEnded() override {}
  void socialProcessStarted() override;
  void SLSocialWrapperInstalledFriendsSuccess(const std::string& friends, const std::string& me) override;
  void facebookConnectionFailed(const std::string& message) override;
  // ---- the error alert ----
  void onAlertOkButtonPressed() override;
  void onAlertTickButtonPressed() override {}
  // ---- the game server ----
  void vgRequestSucess(VGRequestHandler* handler) override;
  void vgRequestFailed(VGRequestHandler* handler, unsigned int code) override;

  // For tests and screens.
  const std::string& getErrorText() const { return m_errorText; }
  VGRequestHandler* getRequest() const { return m_request.get(); }

 private:
  TKFacebookManager() = default;

  void startRequest(const std::string& route, int tag, KWMap* body);
  void dropRequest();
  void scheduleErrorStep();
  void registerSucceeded();
  void registerFailed(VGRequestHandler* handler, unsigned int code);
  void friendsDeltaSucceeded(VGRequestHandler* handler);

  std::string m_errorText;
  std::string m_friendsData;
  std::string m_facebookId;
  std::string m_facebookName;
  bool m_connected = false;
  // The social ids the delta in flight drops.
  std::vector<int64_t> m_removedFriends;
  // The Facebook ids of the last friends data read; whether that data had a friends list.
  std::set<std::string> m_currentFriends;
  bool m_friendsListRead = false;
  KWRef<VGRequestHandler> m_request;
  // The one waiting for the connect; it may go first.
  engine::WeakPtr<TKSocialManagerDelegate> m_delegate;
};
