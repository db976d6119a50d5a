// What a feature implements to hear from the social login wrapper: the logged-in user, the
// friends who play, Facebook results and the brackets of the Java side's social screens. A
// delegate that goes away stops being the wrapper's current delegate.
#pragma once

#include <cstdint>
#include <string>

class SLCUser;

class SLCSocialWrapperDelegate {
 public:
  virtual ~SLCSocialWrapperDelegate();

  virtual void SLSocialWrapperSuccess(SLCUser* user) { (void)user; }
  virtual void SLSocialWrapperInstalledFriendsSuccess(const std::string& first, const std::string& second) {
    (void)first;
    (void)second;
  }
  virtual void facebookConnectionFailed(const std::string& message) { (void)message; }
  virtual void socialProcessStarted() = 0;
  virtual void socialProcessEnded() = 0;
  virtual void onSocialInviteSuccess(const std::string& text) { (void)text; }
  virtual void onSocialProfileImageSuccess(const std::string& userId, int tag, const uint32_t* pixels, int width,
                                           int height, int count) {
    (void)userId;
    (void)tag;
    (void)pixels;
    (void)width;
    (void)height;
    (void)count;
  }
  virtual void onSocialProffileImageDownload(const std::string& path, int tag, const std::string& userId) {
    (void)path;
    (void)tag;
    (void)userId;
  }
  // The login failed or the player cancelled it; the Java side's text is not for display.
  virtual void SLSocialWrapperFailed(const std::string& reason) { (void)reason; }
};
