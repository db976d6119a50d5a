// TKSocialManagerTwo: the social lists (friends, followers, helpers, players who need help) and
// their server requests; a singleton built on first use. Here so far: the social-update request
// and the start-up list requests, counted, and the purge of the stored links. Not built yet:
// the lists and their requests; until they exist the counts of friends and followers are 0.
#pragma once

#include "platform/engine/Ref.h"

class TKSocialManagerTwo : public engine::Ref {
 public:
  static TKSocialManagerTwo* getSharedInstance();
  // The shared instance or null; never builds it.
  static TKSocialManagerTwo* existingInstance();
  // Drops the shared instance (see TKSingletons).
  static void purgeSharedInstance();

  // Asks the server for the social update (friends, followers and their changes).
  void requestServerForSocialUpdate();
  int getSocialUpdateRequestCount() const { return m_socialUpdateRequests; }
  // The start-up list requests: friends and followers, the last helpers, the players who need help.
  void requestServerForFriendsAndFollowers() { ++m_listRequests; }
  void requestServerForLastHelpers() { ++m_listRequests; }
  void requestServerForNeedy() { ++m_listRequests; }
  int getListRequestCount() const { return m_listRequests; }
  // Deletes every stored link but the two fixed rows; true when the statement ran.
  bool deleteAllSocialUsers();
  // The number of the player's friends and of followers in the social lists.
  int getFriendsCount() const { return 0; }
  int getFollowersCount() const { return 0; }

 private:
  TKSocialManagerTwo() = default;

  int m_socialUpdateRequests = 0;
  int m_listRequests = 0;
};
