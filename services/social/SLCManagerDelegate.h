// The social login wrapper's own result handlers, called as the Java side reports.
#pragma once

#include <string>

class SLCManagerDelegate {
 public:
  virtual ~SLCManagerDelegate() = default;

  virtual void socialDidFailed() = 0;
  virtual void socialDidSucceeded() = 0;
  virtual void didGetInstalledFBFriends(const std::string& first, const std::string& second) = 0;
  virtual void downloadSuccessWithPath(const std::string& path, const std::string& userId, int tag) = 0;
  virtual void postOnWallSuccess() = 0;
  virtual void postOnWallFailed() = 0;
};
