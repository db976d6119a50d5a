// TKSocialModelTwo: the row reader and the helpers-list reader.
#include "TKSocialModelTwo.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"

namespace {
// Column positions of "social_linked_users".
enum LinkedUserColumn {
  kColumnUserId = 0,
  kColumnUserName = 1,
  kColumnFacebookId = 2,
  kColumnLevel = 3,
  kColumnRelation = 4,
  kColumnSocialId = 5,
  kColumnUpdatedTime = 6,
  kColumnNeedy = 7,
};
}  // namespace

// Columns are read by position, so the query behind the statement has to return them in the order
// of LinkedUserColumn.
void TKSocialModelTwo::populate(KWSqliteDbManager*, sqlite3_stmt* statement, KWSqliteStatus&, void*, void*) {
  m_userId = getStringVal(statement, kColumnUserId, "");
  m_userName = getStringVal(statement, kColumnUserName, "");
  m_facebookId = getStringVal(statement, kColumnFacebookId, "");
  m_level = static_cast<int16_t>(getIntVal(statement, kColumnLevel, 0));
  // The cast doesn't check the code. A NULL relation reads as 0, which is kSocialRelationBot, so
  // getIsBot() is then true.
  m_relation = static_cast<kSocialRelationType>(getIntVal(statement, kColumnRelation, 0));
  m_socialId = getInt64(statement, kColumnSocialId, 0);
  m_updatedTime = getInt64(statement, kColumnUpdatedTime, 0);
  m_isNeedy = getIntVal(statement, kColumnNeedy, 0) != 0;
}

void TKSocialModelTwo::populate(const KWMap* entry) {
  // Set before the null check, so a null entry still leaves a model with relation 8 while its
  // other fields keep their values. The social id, the update time and the needy flag are not
  // touched here.
  m_relation = kSocialRelationInvitedFriend;
  if (entry == nullptr) return;
  m_userId = entry->getStringValueForKey("cid", "");
  m_userName = entry->getStringValueForKey("user_name", "");
  m_level = static_cast<int16_t>(entry->getIntValueForKey("level", 0));
  m_facebookId = entry->getStringValueForKey("facebook_id", "");
}
