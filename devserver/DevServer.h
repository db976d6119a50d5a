// The development server: the game server, its log server and the social server on one loopback
// port, each under the path of its URL in the shared settings, plus the store archives under the
// storage path. Every request's checksum and time stamp are checked, every reply carries the
// response hash, and every refusal is the protocol's envelope with a status code below and a log
// line. The player state lives in SQLite; a post is applied whole or not at all. Requests run
// at once on the HTTP layer's threads, one player's one at a time.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <rapidjson/document.h>

#include "GameConstants.h"
#include "PlayerLocks.h"
#include "PlayerStore.h"
#include "ReplayGuard.h"
#include "QueryParameters.h"
#include "MessageStore.h"
#include "FacebookRoutes.h"
#include "InviteRoutes.h"
#include "RankStore.h"
#include "ShopSaleStore.h"
#include "TrainHelpStore.h"
#include "RelationStore.h"
#include "ResourcePacks.h"
#include "SocialRoutes.h"
#include "RequestSigner.h"
#include "ServerLog.h"
#include "ServerSettings.h"
#include "StoreCatalogue.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace devserver {

// One request as the server sees it; header names in lower case.
struct ServerRequest {
  std::string method;
  std::string path;  // decoded, without the query
  QueryParameters query;
  std::map<std::string, std::string> headers;
  std::string body;
};

struct ServerReply {
  int httpStatus = 200;
  std::string contentType = "application/json";
  std::string body;
  std::string responseHash;  // sent as "X-ZAR-RESPONSE-HASH" when not empty
};

class DevServer {
 public:
  // Status codes of the server's refusals, in the envelope's "statusCode".
  enum StatusCode : int {
    kOk = 200,
    kMalformedBody = 1400,
    kBadChecksum = 1401,
    kBadTimestamp = 1402,
    kAlreadyProcessed = 1013,
    kNotFound = 1014,
    kRefusedFill = 1015,
    kUnknownUser = 1003,
    kWrongUser = 1403,
    kUnknownPath = 1404,
    kWrongMethod = 1405,
    kUnknownGame = 1406,
    kReplayed = 1408,
    kEmailTaken = 1409,
    kStoreFailed = 1500,
    kNotGameFriend = 1027,
  };
  // How far a request's time stamp may lie from the server clock.
  static constexpr int64_t kTimestampWindowSeconds = 300;
  static constexpr const char* kResponseHashHeader = "X-ZAR-RESPONSE-HASH";

  using Clock = std::function<int64_t()>;  // the server clock, seconds

  DevServer(const ServerSettings& settings, ServerLog* log);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // The folder of the catalogue items' resources (none by default); before open().
  void setResourcesFolder(const std::string& path) { resourcesFolder_ = path; }
  // The game constants' document to use instead of the catalogue folder's; before open().
  void setConfigFile(const std::string& path) { configFile_ = path; }
  // How long a client may send nothing while its request is due before it is dropped (5 s by
  // default); before listen().
  void setReadTimeout(time_t seconds) { readTimeoutSeconds_ = seconds; }
  // The server's user messages ("game_messages" of the configuration reply, a JSON array) to
  // use instead of the catalogue folder's "game_messages.json"; before open().
  void setMessagesFile(const std::string& path) { messagesFile_ = path; }
  // Opens the player store, reads the game constants and builds the store archives from the
  // catalogue folder.
  bool open(const std::string& databasePath, const std::string& catalogueFolder, std::string* error);
  // Binds 127.0.0.1 at the port, any free one for 0.
  bool listen(int port, std::string* error);
  int port() const { return port_; }
  // Serves on the calling thread until stop(); start() serves on a thread of its own.
  void serve();
  void start();
  void stop();

  // Replaces the server clock (the platform's wall clock by default).
  void setClock(Clock clock);
  // Answers one request; the HTTP layer calls it for every request it receives.
  ServerReply handle(const ServerRequest& request);

  std::string integrityCheck();
  const StoreCatalogue& catalogue() const { return catalogue_; }
  ResourcePacks& packs() { return packs_; }
  // The relations between players, for the routes and for tests that look at them.
  RelationStore& relations() { return relations_; }
  // The players' train points, for the routes and for tests that look at them.
  RankStore& ranks() { return ranks_; }
  // The most player messages one poll reply carries.
  static constexpr int kDefaultMessagesPageSize = 50;
  void setMessagesPageSize(int size) { messagesPageSize_ = size > 0 ? size : kDefaultMessagesPageSize; }
  // The social routes, for the routes of other features that read or change follows.
  SocialRoutes& social() { return social_; }
  // The most links one page of "social/get" or "social/updates" carries.
  void setSocialPageSize(int size) { social_.setPageSize(size); }

 private:
  enum class Service { kGame, kLog, kSocial, kStorage };
  enum class Signing { kNone, kOptional, kGame, kSocial };
  struct Call;
  using Handler = ServerReply (DevServer::*)(Call&);
  struct Route {
    Service service;
    const char* pattern;  // the path after the service's prefix
    const char* method;
    Signing signing;
    Handler handler;
  };
  struct Refusal {
    int code;
    std::string reason;
  };

  static const Route kRoutes[];

  ServerReply dispatch(const ServerRequest& request);
  bool checkGameSignature(Call& call, bool optional, Refusal* refusal);
  bool checkSocialSignature(Call& call, Refusal* refusal);
  bool checkTimestamp(const std::string& timestamp, int64_t now, Refusal* refusal);
  bool checkPathUser(Call& call, Refusal* refusal);
  bool ensurePlayer(Call& call, Player* player, Refusal* refusal);
  // An invite code for a new player that no stored player holds.
  bool freeInviteCode(const std::string& userKey, std::string* code, std::string* error);
  bool loadNamedState(Call& call, const std::vector<std::string>& sections, rapidjson::Document* state,
                      Refusal* refusal);
  // What a route stores with a post besides its sections.
  struct PostExtras {
    std::vector<std::string> purchaseIds;
    PlayerStore::Work alsoStore;
    bool deliverHelp = false;  // the reply carries the help others gave since the last reply
  };
  ServerReply applyPost(Call& call, const PostExtras& extras);
  std::string storedUserName(const std::string& userKey);

  ServerReply handleConfig(Call& call);
  ServerReply handleTime(Call& call);
  ServerReply handleGameStateGet(Call& call);
  ServerReply handleGameStatePost(Call& call);
  ServerReply handlePurchaseStatus(Call& call);
  ServerReply handleFacebookId(Call& call);
  ServerReply handleReviveRequest(Call& call);
  ServerReply handleReviveHelp(Call& call);
  ServerReply handleReviveCancel(Call& call);
  ServerReply handleTrainOrders(Call& call);
  ServerReply handleRankPostPoints(Call& call);
  // The leaderboards (RankRoutes.cpp).
  ServerReply handleRankFriends(Call& call);
  ServerReply handleRankGlobal(Call& call);
  ServerReply answerRankBoard(Call& call, bool friends);
  // Help on train orders (TrainHelpRoutes.cpp).
  ServerReply handleTrainHelpRequest(Call& call);
  ServerReply handleTrainHelp(Call& call);
  ServerReply handleTrainHelpCancel(Call& call);
  ServerReply handleShopItems(Call& call);
  ServerReply handleShopAdd(Call& call);
  ServerReply handleShopRemove(Call& call);
  // Buying from another player's stall and cancelling an own sale (ShopPurchaseRoutes.cpp).
  ServerReply handleShopPurchase(Call& call);
  ServerReply handleShopCancel(Call& call);
  ServerReply handleNews(Call& call);
  // The players whose advertised slots the player's newspaper lists (see NewsRoutes).
  bool newspaperSellers(const std::string& userKey, std::vector<std::string>* sellers, std::string* error);
  ServerReply handleVoucherSend(Call& call);
  ServerReply handleMessagesGet(Call& call);
  ServerReply handleMessageSend(Call& call);
  // Neighbour visits and farm statistics (VisitRoutes.cpp).
  ServerReply handleNeighbourState(Call& call, const std::string& targetKey);
  ServerReply handleNeighbourStateByFacebookId(Call& call);
  ServerReply handleFollow(Call& call);
  ServerReply handleUnfollow(Call& call);
  ServerReply handleLike(Call& call);
  ServerReply handleFarmStats(Call& call);
  ServerReply handleTruckDelivery(Call& call);
  ServerReply handleSocial(Call& call);
  ServerReply handleUnfriend(Call& call);
  ServerReply handleMultipleInvite(Call& call);
  ServerReply handleCurrencyLog(Call& call);
  ServerReply handleGuestAccount(Call& call);
  ServerReply handleStoreArchive(Call& call);
  ServerReply handleResourceFile(Call& call);
  ServerReply handleMessagePicture(Call& call);
  bool loadMessages(const std::string& catalogueFolder, std::string* error);

  // A signed request that may change what is stored (any but a GET).
  static bool isChange(const Call& call);
  // The reply of a request that was carried out; its checksum is remembered against replays.
  ServerReply success(const Call& call, rapidjson::Value* response, const ListTexts* texts = nullptr);
  ServerReply refuse(Service service, const ServerRequest& request, const std::string& userKey, int64_t now,
                     const Refusal& refusal);
  // A refusal whose envelope also carries a response.
  ServerReply refuseWithResponse(const Call& call, const Refusal& refusal, rapidjson::Value* response);
  ServerReply signedJson(int httpStatus, std::string body) const;
  // The reply to a request the HTTP layer could not read (or read no further than the limit).
  void refuseUnread(const httplib::Request& req, httplib::Response& res, int httpStatus);
  int64_t now();
  const std::string& prefixOf(Service service) const;
  std::string pathForLog(const std::string& path, const std::string& userKey) const;

  ServerSettings settings_;
  RequestSigner signer_;
  ServerLog* log_;
  ServerLog ownLog_;
  StoreCatalogue catalogue_;
  GameConstants constants_;
  std::string configFile_;
  ResourcePacks packs_;
  std::string resourcesFolder_;
  std::string messagesFile_;
  rapidjson::Document messages_{rapidjson::kArrayType};
  std::string picturesFolder_;  // the message pictures served under the storage path
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  std::atomic<bool> served_{false};
  int port_ = 0;
  time_t readTimeoutSeconds_ = 0;

  PlayerLocks playerLocks_;
  std::mutex mutex_;  // guards the clock
  PlayerStore store_;
  ReplayGuard replays_{&store_, kTimestampWindowSeconds};
  RelationStore relations_{&store_};
  MessageStore playerMessages_{&store_};
  SocialRoutes social_{&store_, &relations_};
  RankStore ranks_{&store_};
  TrainHelpStore trainHelp_{&store_};
  ShopSaleStore shopSales_{&store_};
  FacebookRoutes facebook_{&store_, &relations_};
  InviteRoutes invites_{&store_, &relations_, &social_};
  int messagesPageSize_ = kDefaultMessagesPageSize;
  Clock clock_;
};

}  // namespace devserver
