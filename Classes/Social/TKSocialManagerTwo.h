// TKSocialManagerTwo: keeps the linked users of "social_linked_users" in step with the game server
// (the full list and its changes paged by cursor, levels, needy flags, latest helpers), follows
// and unfollows the visited neighbour, and serves the lists, counts and table operations the
// social panel, the shop, the newspaper and analytics read. One per process, made on first use.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"
#include "virtual_goods/network/VGRequestHandler.h"
#include "virtual_goods/network/VGRequestHandlerDelegate.h"

class KWSqliteDbManager;

// Tab of the social panel.
enum kGSocialTabType : int {
  kGSocialTabLatestHelpers = 0,
  kGSocialTabFriends = 1,
  kGSocialTabFollowers = 2,
  kGSocialTabNeedy = 3,
};

class TKSocialManagerTwo : public engine::Ref, public VGRequestHandlerDelegate {
 public:
  enum RequestTag {
    kNeedyTag = 1,
    kHelpersTag = 2,
    kFollowTag = 3,
    kLevelsTag = 4,
    kUnfollowTag = 5,
    kUpdatesTag = 6,
    kFullListTag = 7,
  };
  // The follow refusals that name the blocked user.
  enum FollowRefusal { kFollowBlocked = 1026, kFollowUnavailable = 503 };

  static TKSocialManagerTwo* getSharedInstance();
  // The shared instance or null; never builds it.
  static TKSocialManagerTwo* existingInstance();
  // Drops the shared instance (see TKSingletons).
  static void purgeSharedInstance();

  ~TKSocialManagerTwo() override;

  // ---- sync ----
  // The full list into a table without dated links, else the level refresh once its interval
  // ("social_level_interval") has passed.
  void requestServerForFriendsAndFollowers();
  // Pages the changes since the greatest stored time, from the empty cursor.
  void requestServerForSocialUpdate();
  // The needy request now and every "newspaper_refresh_time" seconds (one timer).
  void requestServerForNeedy();
  // The helpers request, unless one went within "newspaper_refresh_time" seconds.
  void requestServerForLastHelpers();
  void requestServerForLevels() { getUsersLevels(); }
  // Follow or unfollow the visited neighbour; nothing without one.
  void followUser() { sendFollowCall(); }
  void unFollowUser() { sendUnFollowCall(); }

  void vgRequestSucess(VGRequestHandler* handler) override;
  void vgRequestFailed(VGRequestHandler* handler, unsigned int code) override;

  // ---- lists and counts ----
  // Cached until the next table refresh (the manager owns them).
  KWArray* getFriends();
  // Null when the table cannot be read.
  KWArray* getFollowers();
  KWArray* getNeedy();
  KWArray* getHelpers() const { return m_helpers.get(); }
  // The friends list less its fixed entries (2 with Facebook connected, else 3), never below 0.
  int getFriendsCount();
  int getFollowersCount();
  // Friends-list entries of relation 1, 7 or 8.
  int getFBAndInviteFriendsCount();
  // The friends count less the Facebook and invited friends: the players the player follows.
  int getFolloweCount();
  kGSocialTabType getSelectedTab() const { return m_selectedTab; }
  void setSelectedTab(kGSocialTabType tab) { m_selectedTab = tab; }
  void resetFriends();

  // ---- table ----
  // Upserts a "social_users" page by social id; drops the caches; stores the greatest time in
  // the user state.
  void populateSocialTable(KWArray* entries);
  void addFbFriendsToDb(KWArray* entries) { populateSocialTable(entries); }
  // Deletes the rows of the social ids (boxed 64-bit numbers) on one connection.
  void deleteData(KWArray* socialIds);
  // Deletes every stored link but the two fixed rows; true when the statement ran.
  bool deleteAllSocialUsers();
  void updateRelation(const std::string& userId, int relation);
  void updateLevel(int16_t level, const std::string& userId);
  // The smallest relation of the user's rows; 99999 without one.
  int getUserRelation(const std::string& userId);
  // Answers of canFollow.
  enum : int { kFollowHidden = 1, kFollowFollowing = 2, kFollowOpen = 3 };
  // kFollowFollowing already followed (3), kFollowHidden not possible (0, 1, 7, 8), kFollowOpen
  // otherwise.
  int canFollow(const std::string& userId);
  // The caller releases the results.
  KWArray* getUserIdsOfFriendAndFollowersR();
  KWMap* getFacebookIdsOfFbFriendsR();
  // The greatest updated time in the table; 0 when it cannot be read.
  int64_t getLastestTimeStamp();

  // ---- for tests and the HUD ----
  VGRequestHandler* getPagingRequest() const { return m_pagingRequest.get(); }
  VGRequestHandler* getLevelsRequest() const { return m_levelsRequest.get(); }
  VGRequestHandler* getNeedyRequest() const { return m_needyRequest.get(); }
  VGRequestHandler* getHelpersRequest() const { return m_helpersRequest.get(); }
  VGRequestHandler* getFollowRequest() const { return m_followRequest.get(); }
  const std::string& getBubbleText() const { return m_bubbleText; }
  const std::string& getBlockedUserName() const { return m_blockedUserName; }

 private:
  TKSocialManagerTwo();

  void getFriendsAndFollowersFromServer(const std::string& cursor);
  void getSocialUpdate(const std::string& cursor);
  void getUsersLevels();
  void getNeedyFromServer(float);
  void getHelperFromServer();
  void sendFollowCall();
  void sendUnFollowCall();
  void sendFollowRequest(bool follow);

  void handlePage(VGRequestHandler* handler, bool updates);
  void handleLevels(VGRequestHandler* handler);
  void handleNeedy(VGRequestHandler* handler);
  void handleHelpers(VGRequestHandler* handler);
  void handleFollowed(VGRequestHandler* handler);
  void resetNeedyFlag();
  void checkFriendsAchievmentStatus(float);
  void addBubbleMessage(float);
  void showServerResponseMessage(float);

  // Invalidates and drops the request in a slot.
  static void dropRequest(KWRef<VGRequestHandler>& slot);
  KWRef<VGRequestHandler>& slotFor(int tag);
  void start(KWRef<VGRequestHandler>& slot, const std::string& path, int tag, bool post, KWMap* params);
  // The first model of every non-empty user id, in order; the caller releases it.
  static KWArray* getUniqueRecrodsR(KWArray* models);
  void dropCaches();

  std::string m_blockedUserName;
  std::string m_bubbleText;
  int32_t m_lastHelpersRequest = 0;
  std::string m_levelTimeName;
  int32_t m_fbAndInviteFriendsCount = -1;
  KWRef<KWArray> m_needy;
  KWRef<KWArray> m_helpers;
  KWRef<KWArray> m_friends;
  KWRef<KWArray> m_followers;
  kGSocialTabType m_selectedTab = kGSocialTabFriends;
  std::mutex m_tableMutex;
  KWRef<VGRequestHandler> m_pagingRequest;
  // The cursor the paging request in the slot was sent with; a reply that repeats it ends paging.
  std::string m_pagingCursor;
  KWRef<VGRequestHandler> m_levelsRequest;
  KWRef<VGRequestHandler> m_needyRequest;
  KWRef<VGRequestHandler> m_helpersRequest;
  KWRef<VGRequestHandler> m_followRequest;
};
