// TKSocialModelTwo: one linked user of the social panel (a friend, follower, helper, bot or one
// of the two fixed entries), read from a row of "social_linked_users" or a helpers-list entry.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbObject.h"

class KWMap;

// The relation code of a link, column "relation".
enum kSocialRelationType : int32_t {
  kSocialRelationFanPage = -2,
  kSocialRelationFacebookIcon = -1,
  kSocialRelationBot = 0,
  kSocialRelationFacebookFriend = 1,
  kSocialRelationFollowing = 3,
  kSocialRelationFollower = 4,
  kSocialRelationGameFriend = 7,
  kSocialRelationInvitedFriend = 8,
  kSocialRelationUnfriended = 502,
};

class TKSocialModelTwo : public KWSqliteDbObject {
 public:
  // Fills the model from a row by column position; NULL or mistyped columns read as empty or 0.
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;
  // Fills id, name, level and Facebook id from a helpers-list entry; such a model has relation 8.
  void populate(const KWMap* entry);

  std::string getUserId() const { return m_userId; }
  std::string getUserName() const { return m_userName; }
  std::string getFacebookId() const { return m_facebookId; }
  int16_t getUserLevel() const { return m_level; }
  kSocialRelationType getRelationType() const { return m_relation; }
  int64_t getSocialId() const { return m_socialId; }
  int64_t getUpdatedTime() const { return m_updatedTime; }
  bool getIsNeedy() const { return m_isNeedy; }

  bool getIsBot() const { return m_relation == kSocialRelationBot; }
  bool isFBIcon() const { return m_relation == kSocialRelationFacebookIcon; }
  bool isFanPage() const { return m_relation == kSocialRelationFanPage; }
  bool isFacebookFriend() const { return m_relation == kSocialRelationFacebookFriend; }
  bool isGameFriend() const {
    return m_relation == kSocialRelationGameFriend || m_relation == kSocialRelationInvitedFriend;
  }
  bool isDefaultFriend() const { return false; }

 private:
  bool m_isNeedy = false;
  std::string m_userId;
  int16_t m_level = 0;
  std::string m_userName;
  std::string m_facebookId;
  kSocialRelationType m_relation = kSocialRelationBot;
  int64_t m_socialId = 0;
  int64_t m_updatedTime = 0;
};
