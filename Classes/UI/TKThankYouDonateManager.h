// TKThankYouDonateManager: posts a donation on the player's Facebook wall, through the partner SDK
// when the build has it, else through the social wrapper. The outcome is only logged.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "services/social/SLCSocialWrapperDelegate.h"
#include "services/tessera/TesseraWrapperDelegate.h"

class TKThankYouDonateManager : public KWObject, public TesseraWrapperDelegate, public SLCSocialWrapperDelegate {
 public:
  // The partner's picture that the wall post shows.
  static constexpr const char* kPictureAddress = "https://static.farm-game.example/dewfield_fbIcons/charitywater.png";

  // Made on first use.
  static TKThankYouDonateManager* sharedTKThankYouDonateManager();
  // Drops the shared instance (see TKSingletons).
  static void purgeSharedInstance();

  void postMessageOnFacebookWall();

  void SLSocialWrapperSuccess(SLCUser* user) override;
  void SLSocialWrapperInstalledFriendsSuccess(const std::string& friends, const std::string& me) override;
  void socialProcessStarted() override;
  void socialProcessEnded() override;
  void tesseraProcessStarted() override;
  void tesseraProcessEnded() override;

 private:
  TKThankYouDonateManager() = default;
  ~TKThankYouDonateManager() override;
};
