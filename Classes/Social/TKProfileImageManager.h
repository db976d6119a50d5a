// TKProfileImageManager: the players' profile pictures and the consumers waiting for them. Here
// so far: the registrations by tag and the ids they wait for; not built yet: the picture cache
// and the download through the social wrapper, so no picture is ever answered.
#pragma once

#include <map>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class TKProfileImageDelegateInfo;

namespace engine {
class Texture2D;
}

class TKProfileImageManager : public KWObject {
 public:
  static TKProfileImageManager* sharedInstance();
  static void purgeSharedInstance();

  // Retains the registration under the next tag (1, 2, ...) and answers the tag.
  int setDelegateAndGetTag(TKProfileImageDelegateInfo* info);
  // The cached picture of the id (dropping the registration), or none while it is fetched.
  engine::Texture2D* getTextureForId(const std::string& facebookId, int tag);
  // Drops the registration under the tag, if any.
  void resetDelegateForTag(int tag);
  bool hasRegistration(int tag) const { return m_registrations.count(tag) != 0; }

 private:
  TKProfileImageManager() = default;
  ~TKProfileImageManager() override;

  std::map<int, TKProfileImageDelegateInfo*> m_registrations;
  std::map<int, std::string> m_waitingIds;
  int m_lastTag = 0;
};
