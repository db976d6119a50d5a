// TKPlayerRankManager: the refresh gate, the two board requests, taking in a reply, the own row
// and the exchange sort of the rows.
#include "TKPlayerRankManager.h"

#include <algorithm>
#include <string>

#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "TKLeaderBoardPopUp.h"
#include "TKPlayerRankModel.h"
#include "platform/engine/Array.h"
#include "virtual_goods/network/VGRequestHandler.h"
#include "virtual_goods/network/VGResponse.h"

namespace {

TKUser* ownUser() { return TKGameState::sharedGameState()->getUser(); }

std::string ownUserId() {
  TKUser* user = ownUser();
  return user ? user->getUserId() : std::string();
}

// Makes no check of its own: the array must exist and the index be below its count, as the loops
// here ensure.
TKPlayerRankModel* rowAt(engine::Array* rows, unsigned index) {
  return static_cast<TKPlayerRankModel*>(rows->objectAtIndex(index));
}

// Whether the row at i goes below the row at j: fewer points, or as many at a lower level.
bool goesBelow(const TKPlayerRankModel* a, const TKPlayerRankModel* b) {
  // Level decides only between equal points: 300 points at level 10 go below 300 at level 12. Rows
  // equal in both go below neither way, so they are not exchanged.
  if (a->getPlayerTrainPoints() != b->getPlayerTrainPoints()) return a->getPlayerTrainPoints() < b->getPlayerTrainPoints();
  return a->getPlayerLevel() < b->getPlayerLevel();
}

}  // namespace

TKPlayerRankManager::TKPlayerRankManager() = default;

TKPlayerRankManager::~TKPlayerRankManager() {
  // The request was given this manager as its delegate, so it must be stopped before the manager
  // is gone.
  if (m_request) m_request->invalidate();
}

uint32_t TKPlayerRankManager::ownTrainPoints() {
  TKUserState* stats = TKGameState::sharedGameState()->getUserStats();
  return stats ? stats->getTrainPoints() : 0;
}

void TKPlayerRankManager::handleRankingRequest(TKLeaderBoardPopUp* popUp, kGLeaderBoardTabType tab) {
  // The popup is called from here and a request may answer before it has finished starting, so the
  // manager holds itself until the end.
  engine::RefPtr<TKPlayerRankManager> self = engine::RefPtr<TKPlayerRankManager>::retain(this);
  // Tab and popup are stored first: the refresh gate and the request read the tab, and an early
  // reply needs the popup.
  m_selectedTab = tab;
  m_popUp = popUp;
  if (shouldCallToServer()) {
    if (popUp) popUp->resetDataBeforeServerCall();
    sendCalltoServer();
    return;
  }
  updateRankList(tab == kGLeaderBoardTabFriends);
  if (popUp) popUp->updateDataSourcesAndView();
}

bool TKPlayerRankManager::shouldCallToServer() const {
  int32_t fetchedAt = 0;
  switch (m_selectedTab) {
    case kGLeaderBoardTabFriends:
      fetchedAt = m_friendsFetchTime;
      break;
    case kGLeaderBoardTabWorld:
      fetchedAt = m_worldFetchTime;
      break;
    default:
      return true;
  }
  const uint32_t elapsed = static_cast<uint32_t>(TKUtil::serverTime32()) - static_cast<uint32_t>(fetchedAt);
  const int32_t refresh = TKGameConstants::sharedGameConstants()->getNewsPaperRefreshTime();
  return refresh <= 0 || elapsed >= static_cast<uint32_t>(refresh);
}

// A cancelled fetch never answers: its board is fetched again at the next ask instead of staying
// as it was for the refresh time.
void TKPlayerRankManager::cancelRequest() {
  if (!m_request) return;
  if (m_request->getTag() == kTagFriends) m_friendsFetchTime = 0;
  if (m_request->getTag() == kTagWorld) m_worldFetchTime = 0;
  m_request->invalidate();
  m_request = KWRef<VGRequestHandler>();
}

void TKPlayerRankManager::sendCalltoServer() {
  cancelRequest();
  std::string path;
  int tag = 0;
  if (m_selectedTab == kGLeaderBoardTabFriends) {
    m_friendsFetchTime = TKUtil::serverTime32();
    path = TKUtil::encodePathSegment(ownUserId()) + "/rank/friends/1";
    tag = kTagFriends;
  } else if (m_selectedTab == kGLeaderBoardTabWorld) {
    m_worldFetchTime = TKUtil::serverTime32();
    path = TKUtil::encodePathSegment(ownUserId()) + "/rank/global/1";
    tag = kTagWorld;
  } else {
    KWLog::log("\n LOG: no leaderboard of tab %d", static_cast<int>(m_selectedTab));
    return;
  }
  KWLog::log("\n LOG: Function :%s", path.c_str());
  m_request = KWRef<VGRequestHandler>::adopt(new VGRequestHandler(this, path, tag, kKWRequestMethodGet, false));
  // The request may answer before start returns; hold it until then.
  KWRef<VGRequestHandler> keep = m_request;
  keep->start(nullptr);
}

// Makes the own row once and then keeps the same object, so boards that hold it see later changes.
// Without a user the id, name and level are left unset.
void TKPlayerRankManager::ensureOwnRank() {
  if (m_ownRank) return;
  m_ownRank = engine::RefPtr<TKPlayerRankModel>::adopt(new TKPlayerRankModel());
  if (TKUser* user = ownUser()) {
    m_ownRank->setPlayerId(user->getUserId());
    m_ownRank->setFarmName(user->getFarmName());
    m_ownRank->setPlayerLevel(user->getLevel());
  }
}

void TKPlayerRankManager::loadArrayFromServerThroughVgRequest(bool friends, KWArray* ranks, KWMap* me) {
  engine::RefPtr<engine::Array>& rows = friends ? m_friendsRanks : m_worldRanks;
  // A new array instead of a cleared one: the popup may still hold the old rows and draw them
  // until its next update.
  rows = engine::RefPtr<engine::Array>::adopt(new engine::Array());
  m_ownRankInWorld = false;
  const uint32_t ownPoints = ownTrainPoints();
  if (me) {
    ensureOwnRank();
    const int32_t rank = me->getIntValueForKey("rank", 0);
    const int32_t points = me->getLongValueForKey("points", 0);
    const int32_t actual = me->getLongValueForKey("actual_points", 0);
    // The server's count of the own points differs from the local one, so the local points are
    // sent again.
    if (ownPoints != static_cast<uint32_t>(actual)) {
      if (TKTrainOrdersManager* train = TKGameState::sharedGameState()->getTrainOrdersManager())
        train->postTrainPointsToServer();
    }
    // Negative numbers from the server become 0, which the popup treats as unranked.
    m_ownRank->setPlayerRank(std::max(rank, 0));
    m_ownRank->setTrainPoints(static_cast<uint32_t>(std::max(points, 0)));
    // The friends board gets the own row from here, and only with points above 0. It is the shared
    // object, so later point changes reach the board without a search.
    if (friends && ownPoints > 0) rows->addObject(m_ownRank.get());
  }
  for (int i = 0; ranks && i < ranks->count(); ++i) {
    KWMap* entry = asKWMap(ranks->getValueAtIndex(i));
    if (!entry) {
      KWLog::log("\n LOG: TKPlayerRankManager:: rank %d is no map; skipped", i);
      continue;
    }
    engine::RefPtr<TKPlayerRankModel> row = engine::RefPtr<TKPlayerRankModel>::adopt(new TKPlayerRankModel());
    row->populatePlayerRankModel(entry);
    // An entry without a positive rank is left out of the board.
    if (row->getPlayerRank() > 0) rows->addObject(row.get());
  }
  updateRankList(friends);
  // The popup is held weakly, so one that is already gone gets no update. Otherwise it redraws
  // from the scheduler and not inside the network callback.
  if (TKLeaderBoardPopUp* popUp = m_popUp.get())
    popUp->scheduleOnce(ENGINE_SCHEDULE_SEL(TKLeaderBoardPopUp::updateDataSourcesAndViewOnNextFrame), 0);
}

void TKPlayerRankManager::updateRankList(bool friends) {
  ensureOwnRank();
  const uint32_t ownPoints = ownTrainPoints();
  // The local level and points replace what a reply brought, so points earned since then count in
  // the order.
  if (TKUser* user = ownUser()) m_ownRank->setPlayerLevel(user->getLevel());
  m_ownRank->setTrainPoints(ownPoints);
  if (friends) {
    sortRankArray(true);
    return;
  }
  if (!m_worldRanks) return;
  const std::string ownId = ownUserId();
  for (unsigned i = 0; i < m_worldRanks->count(); ++i) {
    TKPlayerRankModel* row = rowAt(m_worldRanks.get(), i);
    if (row->getPlayerId() != ownId) continue;
    // The world board's own entry came from the server as a separate object, so it is found by id
    // and given the current points.
    row->setTrainPoints(ownPoints);
    m_ownRankInWorld = true;
  }
  // Puts the own row into a world board that lacks it once it beats the lowest known points: with
  // 120 as the lowest, 150 gets in and 120 does not. A lowest of 0 means none is known.
  if (!m_ownRankInWorld && m_lowestWorldPoints != 0 && m_lowestWorldPoints < ownPoints) {
    m_worldRanks->addObject(m_ownRank.get());
    m_ownRankInWorld = true;
  }
  sortRankArray(false);
}

void TKPlayerRankManager::sortRankArray(bool friends) {
  engine::Array* rows = friends ? m_friendsRanks.get() : m_worldRanks.get();
  uint32_t& lowest = friends ? m_lowestFriendsPoints : m_lowestWorldPoints;
  if (!rows || rows->count() <= 1) return;
  const unsigned count = rows->count();
  // After each outer pass, row i holds the best of the rows from i on. Points 10, 30, 20 become
  // 30, 10, 20 in the first pass and 30, 20, 10 in the second. Row i is read again for each j
  // because an exchange changes it.
  for (unsigned i = 0; i < count; ++i) {
    for (unsigned j = i + 1; j < count; ++j) {
      TKPlayerRankModel* moved = rowAt(rows, i);
      if (!goesBelow(moved, rowAt(rows, j))) continue;
      rows->exchangeObjectAtIndex(i, j);
      if (lowest == 0 || lowest > moved->getPlayerTrainPoints()) lowest = moved->getPlayerTrainPoints();
    }
  }
}

void TKPlayerRankManager::makeDelegateNull() { m_popUp.reset(); }

void TKPlayerRankManager::vgRequestSucess(VGRequestHandler* request) {
  engine::RefPtr<TKPlayerRankManager> self = engine::RefPtr<TKPlayerRankManager>::retain(this);
  // Clearing m_request may drop the last other reference, and the tag and response are still read
  // below.
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(request);
  // A finished request must not stay here, or the next cancelRequest would reset its board's fetch
  // time. A request that is no longer the current one leaves m_request alone.
  if (request == m_request.get()) m_request = KWRef<VGRequestHandler>();
  // The tag tells which board was fetched; the selected tab may have changed since.
  const bool friends = request->getTag() == kTagFriends;
  VGResponse* response = request->getResponse();
  KWMap* reply = response ? asKWMap(response->getResponseMap()) : nullptr;
  if (!reply) KWLog::log("\n LOG: leaderboard reply without a response map");
  // A reply that arrives after the popup went is still taken in, so the board the popup shows
  // next within the refresh time is the one fetched.
  loadArrayFromServerThroughVgRequest(friends, reply ? asKWArray(reply->getValueForKey("ranks")) : nullptr,
                                      reply ? asKWMap(reply->getValueForKey("me")) : nullptr);
}

void TKPlayerRankManager::vgRequestFailed(VGRequestHandler* request, unsigned int code) {
  engine::RefPtr<TKPlayerRankManager> self = engine::RefPtr<TKPlayerRankManager>::retain(this);
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(request);
  if (request == m_request.get()) m_request = KWRef<VGRequestHandler>();
  KWLog::log("\n LOG: leaderboard request failed with %u", code);
  // Takes the same way as a reply with no rows and no own standing: the board gets a new array and
  // the popup is still told, so it does not stay on "LOADING".
  loadArrayFromServerThroughVgRequest(request->getTag() == kTagFriends, nullptr, nullptr);
}
