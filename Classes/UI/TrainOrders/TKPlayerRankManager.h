// TKPlayerRankManager: the train points leaderboards, among the player's friends and in the whole
// game. It fetches a board from the game server at most once per newspaper refresh time, keeps
// its rows and the player's own row, sorts them and tells the leaderboard popup when they are
// ready. One per game state.
#pragma once

#include <cstdint>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "virtual_goods/network/VGRequestHandlerDelegate.h"

class KWArray;
class KWMap;
class TKLeaderBoardPopUp;
class TKPlayerRankModel;
class VGRequestHandler;

enum kGLeaderBoardTabType : int {
  kGLeaderBoardTabFriends = 1,
  kGLeaderBoardTabWorld = 2,
};

class TKPlayerRankManager : public engine::Ref, public VGRequestHandlerDelegate {
 public:
  // Request tags of the two boards.
  static constexpr int kTagFriends = 1;
  static constexpr int kTagWorld = 2;

  TKPlayerRankManager();
  ~TKPlayerRankManager() override;

  // The popup asks for a board: fetched when the refresh gate opens, else the rows in hand.
  void handleRankingRequest(TKLeaderBoardPopUp* popUp, kGLeaderBoardTabType tab);
  // Whether the selected board's last fetch is at least the newspaper refresh time ago.
  bool shouldCallToServer() const;
  // Requests the selected board, cancelling a request still in flight.
  void sendCalltoServer();
  // Takes in a board: "ranks" rows with a positive rank, and the own standing from "me" (null:
  // none). Either may be null.
  void loadArrayFromServerThroughVgRequest(bool friends, KWArray* ranks, KWMap* me);
  // The own row's level and points, the own row in the world board, and the order.
  void updateRankList(bool friends);
  // Most train points first, the higher level first among equal points.
  void sortRankArray(bool friends);
  // The popup goes: no refresh reaches it any more.
  void makeDelegateNull();

  // The rows of each board (TKPlayerRankModel), null until its first reply; lent.
  engine::Array* getFriendsRankArray() const { return m_friendsRanks.get(); }
  engine::Array* getWorldRankArray() const { return m_worldRanks.get(); }
  // The player's own row, or null before it is first needed; lent.
  TKPlayerRankModel* getOwnRankMode() const { return m_ownRank.get(); }
  kGLeaderBoardTabType getSelectedTab() const { return m_selectedTab; }

  int32_t getFriendsFetchTime() const { return m_friendsFetchTime; }
  int32_t getWorldFetchTime() const { return m_worldFetchTime; }
  bool isOwnRankInWorld() const { return m_ownRankInWorld; }
  uint32_t getLowestFriendsPoints() const { return m_lowestFriendsPoints; }
  uint32_t getLowestWorldPoints() const { return m_lowestWorldPoints; }
  VGRequestHandler* getRequest() const { return m_request.get(); }

  void vgRequestSucess(VGRequestHandler* request) override;
  void vgRequestFailed(VGRequestHandler* request, unsigned int code) override;

 private:
  void cancelRequest();
  void ensureOwnRank();
  static uint32_t ownTrainPoints();

  int32_t m_friendsFetchTime = 0;
  int32_t m_worldFetchTime = 0;
  bool m_ownRankInWorld = false;
  uint32_t m_lowestFriendsPoints = 0;
  uint32_t m_lowestWorldPoints = 0;
  engine::RefPtr<engine::Array> m_worldRanks;
  engine::RefPtr<engine::Array> m_friendsRanks;
  engine::RefPtr<TKPlayerRankModel> m_ownRank;
  kGLeaderBoardTabType m_selectedTab = kGLeaderBoardTabFriends;
  KWRef<VGRequestHandler> m_request;
  engine::WeakPtr<TKLeaderBoardPopUp> m_popUp;
};
