// TKWallPoster: a game object that posts a story on the player's wall, through the partner SDK
// when it is integrated and else through the social login wrapper; both wrappers call it back.
// Their process brackets are logged under the owner's name.
#pragma once

#include <string>

#include "services/social/SLCSocialWrapperDelegate.h"
#include "services/tessera/TesseraWrapperDelegate.h"

class TKWallPoster : public TesseraWrapperDelegate, public SLCSocialWrapperDelegate {
 public:
  void socialProcessStarted() override;
  void socialProcessEnded() override;
  // The game must not restart while the SDK's own screen is up.
  void tesseraProcessStarted() override;
  void tesseraProcessEnded() override;

 protected:
  // logName: the owner's class name in the bracket log lines; a literal.
  explicit TKWallPoster(const char* logName) : m_logName(logName) {}

  // The footer naming the game in the player's language.
  static std::string wallPostFooter();
  // Posts with this object as the delegate. The partner SDK takes (first, second, title); the
  // social wrapper (first, title, second).
  void postOnWall(const std::string& first, const std::string& second, const std::string& title,
                  const std::string& picture);
  const char* logName() const { return m_logName; }

 private:
  const char* m_logName;
};
