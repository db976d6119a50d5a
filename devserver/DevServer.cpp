// Routing, checks and replies of the development server.
#include "DevServer.h"

#include <httplib.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <vector>

#include "DevServerCall.h"
#include "Digest.h"
#include "FileText.h"
#include "GameStateDelta.h"
#include "JsonText.h"
#include "ShopRoutes.h"
#include "StoredValues.h"
#include "StarterFarm.h"
#include "VoucherReplies.h"
#include "WorkerPool.h"
#include "platform/os/os.h"

namespace devserver {

// dispatch matches a pattern against all of the path after the service's prefix and takes the
// first row whose service, pattern and method fit. Row order therefore counts: the storage row
// "(.+)" also fits what the storage rows above it fit, so it must stay last. checkPathUser
// compares the first group with the signer's key, and handleSocial reads its route name from the
// second, so a new row must keep that order of groups.
const DevServer::Route DevServer::kRoutes[] = {
    {Service::kGame, "server/config", "GET", Signing::kOptional, &DevServer::handleConfig},
    {Service::kGame, "time", "GET", Signing::kGame, &DevServer::handleTime},
    {Service::kGame, "user/([^/]+)/gamestate", "GET", Signing::kGame, &DevServer::handleGameStateGet},
    {Service::kGame, "user/([^/]+)/gamestate", "POST", Signing::kGame, &DevServer::handleGameStatePost},
    {Service::kGame, "updateInAppTrans/([^/]+)", "POST", Signing::kGame, &DevServer::handlePurchaseStatus},
    {Service::kGame, "user/([^/]+)/fb/update", "POST", Signing::kGame, &DevServer::handleFacebookId},
    {Service::kGame, "user/([^/]+)/revive/request", "POST", Signing::kGame, &DevServer::handleReviveRequest},
    {Service::kGame, "user/([^/]+)/revive/help", "POST", Signing::kGame, &DevServer::handleReviveHelp},
    {Service::kGame, "user/([^/]+)/revive/cancel", "POST", Signing::kGame, &DevServer::handleReviveCancel},
    {Service::kGame, "user/([^/]+)/train/orders", "GET", Signing::kGame, &DevServer::handleTrainOrders},
    {Service::kGame, "user/([^/]+)/train/request", "POST", Signing::kGame, &DevServer::handleTrainHelpRequest},
    {Service::kGame, "user/([^/]+)/train/help", "POST", Signing::kGame, &DevServer::handleTrainHelp},
    {Service::kGame, "user/([^/]+)/train/cancel", "POST", Signing::kGame, &DevServer::handleTrainHelpCancel},
    {Service::kGame, "([^/]+)/rank/post_points", "POST", Signing::kGame, &DevServer::handleRankPostPoints},
    {Service::kGame, "([^/]+)/rank/friends/1", "GET", Signing::kGame, &DevServer::handleRankFriends},
    {Service::kGame, "([^/]+)/rank/global/1", "GET", Signing::kGame, &DevServer::handleRankGlobal},
    {Service::kGame, "user/([^/]+)/shop/items", "GET", Signing::kGame, &DevServer::handleShopItems},
    {Service::kGame, "user/([^/]+)/shop/add", "POST", Signing::kGame, &DevServer::handleShopAdd},
    {Service::kGame, "user/([^/]+)/shop/remove", "POST", Signing::kGame, &DevServer::handleShopRemove},
    {Service::kGame, "user/([^/]+)/shop/purchase", "POST", Signing::kGame, &DevServer::handleShopPurchase},
    {Service::kGame, "user/([^/]+)/shop/cancel", "POST", Signing::kGame, &DevServer::handleShopCancel},
    {Service::kGame, "user/([^/]+)/news", "GET", Signing::kGame, &DevServer::handleNews},
    {Service::kGame, "user/([^/]+)/voucher/send", "POST", Signing::kGame, &DevServer::handleVoucherSend},
    {Service::kGame, "user/([^/]+)/messages", "GET", Signing::kGame, &DevServer::handleMessagesGet},
    {Service::kGame, "user/([^/]+)/messages/send", "POST", Signing::kGame, &DevServer::handleMessageSend},
    {Service::kGame, "user/fb/([^/]+)/gamestate", "GET", Signing::kGame, &DevServer::handleNeighbourStateByFacebookId},
    {Service::kGame, "user/([^/]+)/follow", "POST", Signing::kGame, &DevServer::handleFollow},
    {Service::kGame, "user/([^/]+)/unfollow", "POST", Signing::kGame, &DevServer::handleUnfollow},
    {Service::kGame, "user/([^/]+)/like", "POST", Signing::kGame, &DevServer::handleLike},
    {Service::kGame, "user/([^/]+)/stats", "GET", Signing::kGame, &DevServer::handleFarmStats},
    {Service::kGame, "user/([^/]+)/truck_delivery", "POST", Signing::kGame, &DevServer::handleTruckDelivery},
    {Service::kGame, "user/([^/]+)/(social/get)", "GET", Signing::kGame, &DevServer::handleSocial},
    {Service::kGame, "user/([^/]+)/(social/updates)", "GET", Signing::kGame, &DevServer::handleSocial},
    {Service::kGame, "user/([^/]+)/(info/level)", "POST", Signing::kGame, &DevServer::handleSocial},
    {Service::kGame, "user/([^/]+)/(social/needy)", "POST", Signing::kGame, &DevServer::handleSocial},
    {Service::kGame, "user/([^/]+)/(helpers)", "GET", Signing::kGame, &DevServer::handleSocial},
    {Service::kGame, "user/([^/]+)/(v2/follow)", "POST", Signing::kGame, &DevServer::handleSocial},
    {Service::kGame, "user/([^/]+)/(v2/unfollow)", "POST", Signing::kGame, &DevServer::handleSocial},
    {Service::kGame, "user/([^/]+)/(register_fb)", "POST", Signing::kGame, &DevServer::handleSocial},
    {Service::kGame, "user/([^/]+)/(social/fbdelta)", "POST", Signing::kGame, &DevServer::handleSocial},
    {Service::kGame, "user/([^/]+)/invite_unfriend", "POST", Signing::kGame, &DevServer::handleUnfriend},
    {Service::kGame, "user/([^/]+)/(social/invite)", "POST", Signing::kGame, &DevServer::handleSocial},
    {Service::kGame, "user/([^/]+)/social/multiple_invite", "POST", Signing::kGame, &DevServer::handleMultipleInvite},
    {Service::kLog, "logBatchJson", "POST", Signing::kGame, &DevServer::handleCurrencyLog},
    {Service::kSocial, "me/email", "POST", Signing::kSocial, &DevServer::handleGuestAccount},
    {Service::kStorage, "stores/([^/]+)", "GET", Signing::kNone, &DevServer::handleStoreArchive},
    {Service::kStorage, "assets/virtual_goods/(.+)", "GET", Signing::kNone, &DevServer::handleResourceFile},
    {Service::kStorage, "(.+)", "GET", Signing::kNone, &DevServer::handleMessagePicture},
};

namespace {

constexpr size_t kMaxBodyBytes = 8 * 1024 * 1024;
constexpr size_t kMaxUserKeyBytes = 128;
// A client that sends nothing for this long while its request's head or body is due is dropped.
constexpr time_t kReadTimeoutSeconds = 5;
// Connections served at once; each has a thread, so slow clients hold only their own.
constexpr size_t kMaxConnections = 512;
// Each sign uses two of the 64 hex digits of a SHA-256 digest, so six signs use twelve; a length
// above 32 would run off its end.
constexpr size_t kInviteCodeLength = 6;
constexpr int kInviteCodeAttempts = 32;

// As httplib's set_content, but the body moves into the response instead of being copied.
void sendBody(httplib::Response& res, std::string&& body, const std::string& contentType) {
  res.body = std::move(body);
  // The headers are a multimap and set_header adds an entry, so an earlier Content-Type has to go
  // first or the reply would carry two.
  auto types = res.headers.equal_range("Content-Type");
  res.headers.erase(types.first, types.second);
  res.set_header("Content-Type", contentType);
}

// Tests the form alone: an optional minus and digits, 19 characters at most with the sign. It
// refuses the leading spaces and the plus sign that strtoll would take. It is no range check:
// 9999999999999999999 has 19 digits and passes, though it does not fit 64 signed bits, so
// parseInteger must still follow.
bool isInteger(const std::string& text) {
  if (text.empty() || text.size() > 19) return false;
  size_t start = text[0] == '-' ? 1 : 0;
  if (start == text.size()) return false;
  return std::all_of(text.begin() + static_cast<long>(start), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// One to 128 bytes of printable ASCII without the space. Bytes above 127 fail whether char is
// signed or not: as negative values they are not greater than the space, as positive ones they are
// not below 127.
bool isUsableKey(const std::string& key) {
  if (key.empty() || key.size() > kMaxUserKeyBytes) return false;
  return std::all_of(key.begin(), key.end(), [](char c) { return c > ' ' && c < 127; });
}

// False when the text is not a number of 64 bits.
bool parseInteger(const std::string& text, int64_t* value) {
  // strtoll sets errno on overflow but does not clear it on success, so a leftover ERANGE would
  // refuse a good number.
  errno = 0;
  char* end = nullptr;
  const long long parsed = std::strtoll(text.c_str(), &end, 10);
  if (errno == ERANGE || end == text.c_str() || *end != '\0') return false;
  *value = parsed;
  return true;
}

// Nine characters at most, so the largest result, 999999999, fits 32 bits. Empty, longer or
// non-numeric text gives 0 and no error.
int32_t smallNumber(const std::string& text) {
  if (!isInteger(text) || text.size() > 9) return 0;
  return static_cast<int32_t>(std::stol(text));
}

// A player's invite code: six capital letters and digits drawn from the key; a later attempt
// draws another when the code is taken.
std::string inviteCodeFor(const std::string& userKey, int attempt) {
  // The code depends on the key and the attempt alone, so a key draws the same codes in the same
  // order each time. Attempt 0 hashes "invite:" and the key; attempt 2 adds ":2" and so gets an
  // unrelated digest.
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const std::string digest = Digest::sha256Hex("invite:" + userKey + (attempt ? ":" + std::to_string(attempt) : ""));
  std::string code;
  for (size_t i = 0; i < kInviteCodeLength; ++i) {
    // Two hex digits make one byte, reduced to the 36 signs: "ff" is 255, and 255 % 36 = 3 gives
    // 'D'. sizeof counts the closing NUL of the alphabet, hence the minus one.
    const unsigned long byte = std::stoul(digest.substr(i * 2, 2), nullptr, 16);
    code += kAlphabet[byte % (sizeof(kAlphabet) - 1)];
  }
  return code;
}

// The text is copied into the allocator but the key is held by reference, so it must outlive the
// object; the callers here pass literals. AddMember does not look for a member of the same name,
// so a second call with one key would write it twice.
void addText(rapidjson::Value* object, const char* key, const std::string& text,
             rapidjson::Document::AllocatorType& allocator) {
  // The whole text, a NUL in it too.
  object->AddMember(rapidjson::StringRef(key),
                    rapidjson::Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator), allocator);
}

// A reply's text, written straight into the string the reply keeps.
struct ReplyText {
  using Ch = char;
  std::string text;
  void Put(char c) { text.push_back(c); }
  void Flush() {}
};

// The writer of replies, which also puts a list read as text in whole.
class ReplyWriter : public rapidjson::Writer<ReplyText> {
 public:
  using Writer::Writer;
  // A stored list's text (one JSON array, its records checked when read) as the next value.
  void storedList(const std::string& list) {
    // Prefix writes the comma or colon due before a value and counts the value at this level. Text
    // appended without that count would leave the writer still expecting a value, and it would put
    // a colon before the next key.
    Prefix(rapidjson::kArrayType);
    os_->text.append(list);
    EndValue(true);
  }
};


bool nameIs(const rapidjson::Value& name, const char* text) {
  return std::string_view(name.GetString(), name.GetStringLength()) == text;
}

// The value, or the stored texts of the list of that row name when it was read as texts.
void writeSection(ReplyWriter& writer, const std::string& rowName, const rapidjson::Value& value,
                  const ListTexts& texts) {
  auto stored = value.IsArray() ? texts.find(rowName) : texts.end();
  if (stored == texts.end())
    value.Accept(writer);
  else
    writer.storedList(stored->second);
}

// The response as Accept writes it, but for the lists of its "data" read as texts, which go out
// as they are stored (each record one JSON value, written by JsonText::write).
void writeWithTexts(ReplyWriter& writer, const rapidjson::Value& response, const ListTexts& texts) {
  // Walks three levels by hand: the response, its "data", and "grid_objs" inside that. What lies
  // elsewhere goes to Accept whole. A list in "data" is looked up by its own name, one in
  // "grid_objs" by the name that StateStore::gridList makes of it.
  writer.StartObject();
  for (const auto& member : response.GetObject()) {
    writer.Key(member.name.GetString(), member.name.GetStringLength());
    if (!nameIs(member.name, "data") || !member.value.IsObject()) {
      member.value.Accept(writer);
      continue;
    }
    writer.StartObject();
    for (const auto& section : member.value.GetObject()) {
      writer.Key(section.name.GetString(), section.name.GetStringLength());
      if (!nameIs(section.name, "grid_objs") || !section.value.IsObject()) {
        writeSection(writer, JsonText::textOf(section.name), section.value, texts);
        continue;
      }
      writer.StartObject();
      for (const auto& list : section.value.GetObject()) {
        writer.Key(list.name.GetString(), list.name.GetStringLength());
        writeSection(writer, StateStore::gridList(JsonText::textOf(list.name)), list.value, texts);
      }
      writer.EndObject();
    }
    writer.EndObject();
  }
  writer.EndObject();
}

// Builds the reply text in one of two shapes. The social one is a lone "required" object without a
// time. The other has "Required" with the time, then "Response", which is an empty object when
// response is null. texts has an effect when the response is an object: it holds the lists to
// write from their stored text.
std::string envelope(bool social, bool status, int code, const std::string& message, int64_t now,
                     const rapidjson::Value* response, const ListTexts* texts = nullptr) {
  rapidjson::Document::AllocatorType allocator;
  rapidjson::Value required(rapidjson::kObjectType);
  required.AddMember("status", status, allocator);
  required.AddMember("statusCode", code, allocator);
  if (!social) required.AddMember("time", now, allocator);
  addText(&required, "statusMsg", message, allocator);
  // Written member by member: a whole farm's state is not copied into the envelope first.
  ReplyText reply;
  if (texts) {
    // Lists of 300,000 bytes in all reserve 365,536, so that a large farm is appended without
    // repeated growing and copying. It is an estimate: the text still grows if the rest needs
    // more.
    size_t bytes = 0;
    for (const auto& list : *texts) bytes += list.second.size();
    reply.text.reserve(bytes + 64 * 1024);  // the stored lists and room for the rest
  }
  ReplyWriter writer(reply);
  writer.StartObject();
  writer.Key(social ? "required" : "Required");
  required.Accept(writer);
  if (!social) {
    writer.Key("Response");
    if (response && texts && response->IsObject()) {
      writeWithTexts(writer, *response, *texts);
    } else if (response) {
      response->Accept(writer);
    } else {
      writer.StartObject();
      writer.EndObject();
    }
  }
  writer.EndObject();
  // reply.text is a member and not a local variable, so a plain return would copy it.
  return std::move(reply.text);
}

// A safe relative path below a folder: no empty, "." or ".." segment, no "\\", not absolute.
bool isSafeRelativePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
  // Segments are cut at the slashes and the last one is tested too: "a/b.png" gives "a" and
  // "b.png" and passes, "a//b" has an empty segment and "a/" ends in one, so both are refused.
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    const std::string segment = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// The connect carries only the awards the player has not been granted yet: those changed after
// the user record's "updated" stamp.
void keepAwardsNewerThanTheUser(rapidjson::Value* data, rapidjson::Document::AllocatorType& allocator) {
  // handleGameStateGet has "awards" parsed and not read as text for the sake of this filter: a
  // stored text of that name would be written by writeSection in place of the filtered array.
  auto awards = data->FindMember("awards");
  if (awards == data->MemberEnd() || !awards->value.IsArray()) return;
  int64_t stamp = 0;
  auto user = data->FindMember("user");
  if (user != data->MemberEnd() && user->value.IsObject()) {
    auto updated = user->value.FindMember("updated");
    if (updated != user->value.MemberEnd() && updated->value.IsInt64()) stamp = updated->value.GetInt64();
  }
  rapidjson::Value kept(rapidjson::kArrayType);
  for (rapidjson::Value& award : awards->value.GetArray()) {
    if (!award.IsObject()) continue;
    auto at = award.FindMember("updated_at");
    // Strictly later: with a stamp of 500 an award of 500 is dropped and one of 501 kept. Without
    // a stamp the limit is 0, so awards with a time above 0 stay. An award without a whole-number
    // time is dropped.
    if (at == award.MemberEnd() || !at->value.IsInt64() || at->value.GetInt64() <= stamp) continue;
    kept.PushBack(rapidjson::Value(award, allocator), allocator);
  }
  awards->value = kept;
}

}  // namespace

// Nothing is opened or bound here: open() and listen() must succeed before serve() or start(). A
// null log makes the server write to its own one. The clock is the system's until setClock
// replaces it.
DevServer::DevServer(const ServerSettings& settings, ServerLog* log)
    : settings_(settings),
      signer_(settings.requestSalt, settings.socialKey),
      log_(log ? log : &ownLog_),
      http_(std::make_unique<httplib::Server>()),
      clock_([] { return os::nowSeconds(); }) {
  readTimeoutSeconds_ = kReadTimeoutSeconds;
}

// The loop's thread uses the members, so it has to end before they are destroyed; a std::thread
// destroyed while joinable would also terminate the process.
DevServer::~DevServer() { stop(); }

bool DevServer::open(const std::string& databasePath, const std::string& catalogueFolder, std::string* error) {
  if (!store_.open(databasePath, error)) {
    *error = "cannot open the database " + databasePath + ": " + *error;
    return false;
  }
  const std::string config = configFile_.empty() ? catalogueFolder + "/" + GameConstants::kFileName : configFile_;
  if (!constants_.loadFile(config, error)) return false;
  if (!loadMessages(catalogueFolder, error)) return false;
  picturesFolder_ = catalogueFolder + "/pictures/";
  std::string scratch = databasePath;
  size_t slash = scratch.rfind('/');
  scratch = slash == std::string::npos ? std::string(".") : scratch.substr(0, slash);
  if (!packs_.build(resourcesFolder_, scratch, error)) return false;
  if (!packs_.keepVersionsRising(&store_, error)) {
    *error = "cannot keep the resource versions: " + *error;
    return false;
  }
  return catalogue_.build(catalogueFolder, scratch, error, &packs_);
}

// Sets the limits and handlers and binds the port, but serves nothing: that starts with serve().
// The handlers capture this, so the DevServer must stay at its address and outlive the loop.
bool DevServer::listen(int port, std::string* error) {
  http_->set_payload_max_length(kMaxBodyBytes);
  http_->set_read_timeout(readTimeoutSeconds_);
  http_->set_write_timeout(readTimeoutSeconds_);
  http_->set_keep_alive_timeout(readTimeoutSeconds_);
  // A reply goes out at once, not after the client's delayed acknowledgement.
  http_->set_tcp_nodelay(true);
  http_->new_task_queue = [] { return new WorkerPool(kMaxConnections); };
  auto serveOne = [this](const httplib::Request& req, httplib::Response& res, std::string body) {
    ServerRequest request;
    // httplib sends a HEAD to the Get handlers and leaves the body off itself; as "GET" it finds
    // the same routes.
    request.method = req.method == "HEAD" ? "GET" : req.method;
    request.path = req.path;
    request.body = std::move(body);
    for (const auto& param : req.params) request.query.add(param.first, param.second);
    for (const auto& header : req.headers) {
      std::string name = header.first;
      std::transform(name.begin(), name.end(), name.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      request.headers.emplace(name, header.second);
    }
    ServerReply reply = handle(request);
    res.status = reply.httpStatus;
    // Archives and pictures leave the hash empty and go out without this header.
    if (!reply.responseHash.empty()) res.set_header(kResponseHashHeader, reply.responseHash);
    sendBody(res, std::move(reply.body), reply.contentType);
  };
  auto withoutBody = [serveOne](const httplib::Request& req, httplib::Response& res) { serveOne(req, res, ""); };
  // The body is read here, in any transfer form (with a length or chunked), and no further than
  // the limit: a longer one is refused and its connection closed.
  auto withBody = [this, serveOne](const httplib::Request& req, httplib::Response& res,
                                   const httplib::ContentReader& reader) {
    std::string body;
    bool tooLong = false;
    const bool read = reader([&](const char* data, size_t length) {
      // Tested before the append, so body never exceeds the limit, and a body of just that size
      // passes. Returning false makes the reader fail as well; tooLong tells the two cases apart,
      // 413 for a long body and 400 for a broken read.
      if (body.size() + length > kMaxBodyBytes) {
        tooLong = true;
        return false;
      }
      body.append(data, length);
      return true;
    });
    if (tooLong || !read) {
      refuseUnread(req, res, tooLong ? 413 : 400);
      return;
    }
    serveOne(req, res, std::move(body));
  };
  http_->Get(".*", withoutBody);
  http_->Post(".*", withBody);
  http_->Put(".*", withBody);
  http_->Delete(".*", withBody);
  http_->Patch(".*", withBody);
  http_->Options(".*", withoutBody);
  // What the HTTP layer itself refuses (a request it cannot read, a body over the limit).
  http_->set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
    // httplib calls this for error statuses in general, so also for a 404 that refuse() made for a
    // storage path. That reply already has its body and must not be replaced.
    if (!res.body.empty()) return;
    refuseUnread(req, res, res.status);
  });
  http_->set_exception_handler([this](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
    // Reached by an exception that handle() did not stop. The clock is not asked, so this reply
    // carries the time 0.
    log_->line("failed %s: an exception left the handler", req.method.c_str());
    ServerReply reply = signedJson(500, envelope(false, false, kStoreFailed, "Server failure", 0, nullptr));
    res.status = 500;
    res.set_header(kResponseHashHeader, reply.responseHash);
    sendBody(res, std::move(reply.body), reply.contentType);
  });

  // Port 0 lets the system choose a free port. port_ keeps the number really bound, because
  // handleConfig writes it into the storage address. A failed bind gives a number that is not
  // positive, which is turned back to 0 below.
  port_ = port == 0 ? http_->bind_to_any_port("127.0.0.1") : (http_->bind_to_port("127.0.0.1", port) ? port : -1);
  if (port_ <= 0) {
    *error = "cannot listen on 127.0.0.1:" + std::to_string(port);
    port_ = 0;
    return false;
  }
  return true;
}

// Answers a request that never becomes a Call: there is no user key to mask by, so the log gets
// the method and the status but no path. The time comes from now(), so the caller must not hold
// mutex_.
void DevServer::refuseUnread(const httplib::Request& req, httplib::Response& res, int httpStatus) {
  log_->line("refused %s (HTTP %d)", req.method.c_str(), httpStatus);
  ServerReply reply = signedJson(httpStatus, envelope(false, false, kMalformedBody, "Malformed request", now(), nullptr));
  res.status = httpStatus;
  res.set_header(kResponseHashHeader, reply.responseHash);
  // What is left of an unread body is never taken for the next request.
  res.set_header("Connection", "close");
  sendBody(res, std::move(reply.body), reply.contentType);
}

// mutex_ is a plain std::mutex, so the caller must not hold it and the clock callback must not
// take it, or the thread would block on itself. The lock makes clock calls run one at a time,
// which lets a clock keep state between calls.
int64_t DevServer::now() {
  std::lock_guard<std::mutex> lock(mutex_);
  return clock_();
}

void DevServer::serve() { http_->listen_after_bind(); }

void DevServer::start() {
  // Cleared before the thread starts. The thread sets it when serve() returns, so the wait below
  // also ends when the loop stops or fails before is_running() was seen true; without it start()
  // could spin for ever.
  served_ = false;
  thread_ = std::thread([this] {
    serve();
    served_ = true;
  });
  // stop() ends only a running loop, so the loop must be running before start() returns.
  while (!http_->is_running() && !served_) std::this_thread::yield();
}

// May be called again, and also runs from the destructor: a thread already joined is skipped. It
// must not be called on the loop's own thread, which cannot join itself.
void DevServer::stop() {
  if (http_) http_->stop();
  if (thread_.joinable()) thread_.join();
}

void DevServer::setClock(Clock clock) {
  std::lock_guard<std::mutex> lock(mutex_);
  clock_ = std::move(clock);
}

std::string DevServer::integrityCheck() {
  std::lock_guard<std::mutex> lock(mutex_);
  return store_.integrityCheck();
}

// ---- routing ----

const std::string& DevServer::prefixOf(Service service) const {
  switch (service) {
    case Service::kLog:
      return settings_.logPrefix;
    case Service::kSocial:
      return settings_.socialPrefix;
    case Service::kStorage:
      return settings_.storagePrefix;
    case Service::kGame:
      break;
  }
  return settings_.gamePrefix;
}

// Makes a path fit for one log line: cut to 200 characters, control characters turned into "?" so
// that a line break cannot split the line, then keys masked. In "/user/abc/news" the segment "abc"
// gives way to the mask whoever signed the request.
std::string DevServer::pathForLog(const std::string& path, const std::string& userKey) const {
  std::string shown = path.size() > 200 ? path.substr(0, 200) + "..." : path;
  for (char& c : shown)
    if (c < ' ' || c == 127) c = '?';
  const std::string mask = "<user>";
  // An empty key would be found at every position and never run out, so it is left out. The search
  // goes on behind the mask just written, because a key such as "user" occurs in the mask itself
  // and would be replaced endlessly.
  if (!userKey.empty())
    for (size_t at = shown.find(userKey); at != std::string::npos; at = shown.find(userKey, at + mask.size()))
      shown.replace(at, userKey.size(), mask);
  // The segment where a player path names its player is masked whoever it names.
  for (const char* marker : {"/user/", "/updateInAppTrans/"}) {
    const size_t markerLength = std::char_traits<char>::length(marker);
    for (size_t at = shown.find(marker); at != std::string::npos; at = shown.find(marker, at + 1)) {
      const size_t start = at + markerLength;
      const size_t end = std::min(shown.find('/', start), shown.size());
      if (end > start) shown.replace(start, end - start, mask);
    }
  }
  // The rank paths name their player before "/rank/".
  for (size_t at = shown.find("/rank/"); at != std::string::npos; at = shown.find("/rank/", at + 1)) {
    // In "/abc/rank/global/1" the match is at 4 and the slash before the player at 0, so
    // characters 1 to 3 are masked. A path that begins with "/rank/" has no segment before it and
    // is passed over.
    const size_t start = shown.rfind('/', at == 0 ? 0 : at - 1);
    if (start == std::string::npos || start + 1 >= at) continue;
    shown.replace(start + 1, at - start - 1, mask);
    at = start + 1 + mask.size();
  }
  return shown;
}

// The last guard of a request: a std::exception from routing or a handler is logged and answered
// with kStoreFailed, so it does not reach httplib. The Call is gone by then, so the key used for
// masking is read from the headers again.
ServerReply DevServer::handle(const ServerRequest& request) {
  try {
    return dispatch(request);
  } catch (const std::exception& failure) {
    auto key = request.headers.find("x-zar-user-key");
    log_->line("failed %s %s: %s", request.method.c_str(),
               pathForLog(request.path, key == request.headers.end() ? std::string() : key->second).c_str(),
               failure.what());
    return refuse(Service::kGame, request, "", now(), {kStoreFailed, "server failure"});
  }
}

// A request passes in this order: route, signature, player lock, replay test, body, handler. The
// time is read once, so the stamp check, the writes and the reply of one request agree on it.
ServerReply DevServer::dispatch(const ServerRequest& request) {
  const int64_t now = this->now();
  const Service services[] = {Service::kGame, Service::kLog, Service::kSocial, Service::kStorage};
  // Longest prefix first: "/log/" before "/".
  std::vector<Service> candidates;
  for (Service service : services)
    if (request.path.compare(0, prefixOf(service).size(), prefixOf(service)) == 0) candidates.push_back(service);
  std::stable_sort(candidates.begin(), candidates.end(),
                   [this](Service a, Service b) { return prefixOf(a).size() > prefixOf(b).size(); });

  // Compiled at the first request and shared after that; C++ runs the initialiser of a local
  // static once even when threads arrive together. patterns[i] belongs to kRoutes[i], and the
  // second match that fills the captures relies on it.
  static const std::vector<std::regex> patterns = [] {
    std::vector<std::regex> compiled;
    for (const Route& route : kRoutes) compiled.emplace_back(route.pattern);
    return compiled;
  }();
  const Route* found = nullptr;
  bool pathKnown = false;
  Call call{request, candidates.empty() ? Service::kGame : candidates.front(), {}, {}, {}, now, {}};
  for (Service service : candidates) {
    const std::string rest = request.path.substr(prefixOf(service).size());
    for (size_t i = 0; i < patterns.size() && !found; ++i) {
      const Route& route = kRoutes[i];
      if (route.service != service || !std::regex_match(rest, patterns[i])) continue;
      // A path that fits with another method does not end the search: POST "user/x/gamestate" fits
      // the GET row first and then its own. The first such service is kept for the refusal, where
      // pathKnown decides between a wrong method and an unknown path.
      if (!pathKnown) call.service = service;
      pathKnown = true;
      if (request.method != route.method) continue;
      found = &route;
      call.service = service;
      call.rest = rest;
    }
    if (found) break;
  }
  // The captures point into the call's own copy of the path.
  if (found) std::regex_match(call.rest, call.match, patterns[static_cast<size_t>(found - kRoutes)]);
  call.userKey = call.header("x-zar-user-key");
  if (!found)
    return refuse(call.service, request, call.userKey, now,
                  pathKnown ? Refusal{kWrongMethod, "method " + request.method + " not served here"}
                            : Refusal{kUnknownPath, "unknown path"});

  // Signing::kNone runs neither check and leaves signedOk true. The replay test below goes by the
  // checksum header, so the checksum has to be compared before it.
  Refusal refusal{0, {}};
  bool signedOk = true;
  if (found->signing == Signing::kGame || found->signing == Signing::kOptional)
    signedOk = checkGameSignature(call, found->signing == Signing::kOptional, &refusal);
  else if (found->signing == Signing::kSocial)
    signedOk = checkSocialSignature(call, &refusal);
  if (!signedOk) return refuse(call.service, request, call.userKey, now, refusal);
  // One player's requests run one at a time; other players' never wait for them.
  PlayerLocks::Hold hold = playerLocks_.hold(call.userKey);
  // A signed change is taken once: the same checksum again within the window is a replay.
  // The game signs nothing unique, so an unchanged post within the same second is the same
  // request: it is answered as taken, with its own code, and not carried out again.
  if (isChange(call) && replays_.seen(call.header("x-zar-checksum"), now)) {
    // The player's lock is held, so the second of two equal posts sent together waits for the
    // first and then finds its checksum. The reply has status true, so the client can take the
    // change as done, and no response content.
    log_->line("replayed %s %s: %d taken once", request.method.c_str(), pathForLog(request.path, call.userKey).c_str(),
               kReplayed);
    return signedJson(200, envelope(call.service == Service::kSocial, true, kReplayed,
                                    "the request was already received", now, nullptr));
  }

  // An empty POST body counts as {}, so POST handlers can search call.body as an object without
  // testing it. For other methods nothing is parsed.
  if (request.method == "POST") {
    const std::string text = request.body.empty() ? std::string("{}") : request.body;
    if (!JsonText::parse(text, &call.body) || !call.body.IsObject())
      return refuse(call.service, request, call.userKey, now, {kMalformedBody, "the body is not a JSON object"});
  }
  return (this->*found->handler)(call);
}

// ---- checks ----

bool DevServer::checkTimestamp(const std::string& timestamp, int64_t now, Refusal* refusal) {
  int64_t sent = 0;
  if (!isInteger(timestamp) || !parseInteger(timestamp, &sent)) {
    *refusal = {kBadTimestamp, "no usable time stamp"};
    return false;
  }
  // Both edges count as inside: with a window of 300 s and a clock of 1000, stamps 700 and 1300
  // pass, 699 and 1301 do not. A stamp ahead of the clock is held to the same limit as one behind
  // it.
  if (sent < now - kTimestampWindowSeconds || sent > now + kTimestampWindowSeconds) {
    *refusal = {kBadTimestamp, "time stamp " + std::to_string(sent - now) + " s off the server clock"};
    return false;
  }
  return true;
}

bool DevServer::checkGameSignature(Call& call, bool optional, Refusal* refusal) {
  // The checksum is computed from these fields, the body and the stamp among them; the stamp is
  // judged last, once the checksum over it has matched.
  SignedFields fields{call.header("x-zar-game-code"), call.header("x-zar-timestamp"),
                      call.header("x-zar-game-version"), call.userKey,
                      call.header("x-zar-user-type"), call.header("x-zar-device-platform"),
                      call.request.body};
  const std::string checksum = call.header("x-zar-checksum");
  if (fields.gameCode != settings_.gameCode) {
    *refusal = {kUnknownGame, "unknown game code"};
    return false;
  }
  // An optional route takes a request without a checksum and then checks no stamp either. A
  // checksum that is sent gets the full check, so a wrong one is refused even there.
  if (checksum.empty() && optional) return true;
  if (checksum.empty()) {
    *refusal = {kBadChecksum, "no checksum"};
    return false;
  }
  if (!RequestSigner::sameDigest(checksum, signer_.gameChecksum(fields))) {
    *refusal = {kBadChecksum, "wrong checksum"};
    return false;
  }
  return checkTimestamp(fields.timestamp, call.now, refusal);
}

bool DevServer::checkSocialSignature(Call& call, Refusal* refusal) {
  // Without a configured key there is nothing to compare with, so the request is refused before a
  // checksum is computed from an empty key.
  if (settings_.socialKey.empty()) {
    *refusal = {kBadChecksum, "no social-server key configured"};
    return false;
  }
  const std::string timestamp = call.header("x-zar-timestamp");
  const std::string checksum = call.header("x-zar-checksum");
  if (checksum.empty() ||
      !RequestSigner::sameDigest(checksum, signer_.socialChecksum(call.userKey, call.request.body, timestamp))) {
    *refusal = {kBadChecksum, checksum.empty() ? "no checksum" : "wrong checksum"};
    return false;
  }
  return checkTimestamp(timestamp, call.now, refusal);
}

bool DevServer::checkPathUser(Call& call, Refusal* refusal) {
  if (!isUsableKey(call.userKey)) {
    *refusal = {kWrongUser, "no usable user key"};
    return false;
  }
  // size() is 1 for a pattern without groups, such as "me/email"; then the header alone names the
  // player. A route whose first group is something other than the signer's key must not use this
  // check.
  if (call.match.size() > 1 && call.match[1].str() != call.userKey) {
    *refusal = {kWrongUser, "the path names another user"};
    return false;
  }
  return true;
}

bool DevServer::freeInviteCode(const std::string& userKey, std::string* code, std::string* error) {
  // A code is drawn, looked up and drawn anew while taken. A failed lookup ends the search at
  // once, as it does not tell whether the code is free. code holds the last draw on failure too,
  // so test the result before using it.
  for (int attempt = 0; attempt < kInviteCodeAttempts; ++attempt) {
    std::string holder;
    bool taken = false;
    *code = inviteCodeFor(userKey, attempt);
    if (!store_.findPlayerByInviteCode(*code, &holder, &taken, error)) return false;
    if (!taken) return true;
  }
  *error = "every drawn code is taken";
  return false;
}

// Finds the signer's player or makes one with a starter farm, so a first request needs no
// registration. It does not test the key itself: call it after checkPathUser or isUsableKey.
bool DevServer::ensurePlayer(Call& call, Player* player, Refusal* refusal) {
  std::string error;
  if (store_.findPlayer(call.userKey, player, &error)) return true;
  // findPlayer returns false for an absent player as well as for a failure; the error text tells
  // them apart. A failed read must not lead to creating a player, so this test comes first.
  if (!error.empty()) {
    *refusal = {kStoreFailed, "cannot read the player: " + error};
    return false;
  }
  player->userKey = call.userKey;
  player->userType = smallNumber(call.header("x-zar-user-type"));
  if (!freeInviteCode(call.userKey, &player->inviteCode, &error)) {
    *refusal = {kStoreFailed, "cannot choose an invite code: " + error};
    return false;
  }
  // The invite code goes into the farm's state and into the player's record, so it has to be
  // chosen before both. The two are then handed to the store in one call.
  rapidjson::Document state;
  StarterFarm::build({call.userKey, player->inviteCode, smallNumber(call.header("x-zar-device-platform")), call.now},
                     &state);
  if (!store_.createPlayer(*player, state, call.now, &error)) {
    *refusal = {kStoreFailed, "cannot create the player: " + error};
    return false;
  }
  log_->line("created a starter farm for a new player");
  return true;
}

// ---- replies ----

ServerReply DevServer::signedJson(int httpStatus, std::string body) const {
  ServerReply reply;
  reply.httpStatus = httpStatus;
  // The hash is made before the move, after which the content of body is no longer defined.
  reply.responseHash = signer_.responseHash(body);
  reply.body = std::move(body);
  return reply;
}

bool DevServer::isChange(const Call& call) {
  // Decides which requests take part in the replay test: those with a checksum that are not GET.
  // The checksum is what a replay is found by, so a request without one cannot be recognised.
  return call.request.method != "GET" && !call.header("x-zar-checksum").empty();
}

ServerReply DevServer::success(const Call& call, rapidjson::Value* response, const ListTexts* texts) {
  // A handler that stores through applyPost has kept the checksum in its own transaction and set
  // replayKept; otherwise it is kept here. The handler's work is done by now, so a failure is
  // logged and the reply stays a success.
  std::string error;
  if (isChange(call) && !call.replayKept &&
      !store_.inTransaction(
          [&](std::string* failure) { return replays_.remember(call.header("x-zar-checksum"), call.now, failure); },
          &error))
    log_->line("failed %s %s: its checksum was not kept: %s", call.request.method.c_str(),
               pathForLog(call.request.path, call.userKey).c_str(), error.c_str());
  log_->line("%s %s", call.request.method.c_str(), pathForLog(call.request.path, call.userKey).c_str());
  // The social form has no place for a response, so one given here is dropped.
  if (call.service == Service::kSocial) return signedJson(200, envelope(true, true, kOk, "OK", call.now, nullptr));
  return signedJson(200, envelope(false, true, kOk, "OK", call.now, response, texts));
}

ServerReply DevServer::refuse(Service service, const ServerRequest& request, const std::string& userKey,
                              int64_t now, const Refusal& refusal) {
  // The log gets the full reason; the client gets "Server failure" in place of a store error,
  // whose text can hold database details. Other reasons are sent as they are. Apart from storage
  // paths the HTTP status stays 200, and the refusal shows in the envelope's status and code.
  log_->line("refused %s %s: %d %s", request.method.c_str(), pathForLog(request.path, userKey).c_str(),
             refusal.code, refusal.reason.c_str());
  const std::string message = refusal.code == kStoreFailed ? "Server failure" : refusal.reason;
  if (service == Service::kSocial) return signedJson(200, envelope(true, false, refusal.code, message, now, nullptr));
  // A download must fail as a download: an error page is never an archive.
  return signedJson(service == Service::kStorage ? 404 : 200,
                    envelope(false, false, refusal.code, message, now, nullptr));
}

ServerReply DevServer::refuseWithResponse(const Call& call, const Refusal& refusal, rapidjson::Value* response) {
  log_->line("refused %s %s: %d %s", call.request.method.c_str(), pathForLog(call.request.path, call.userKey).c_str(),
             refusal.code, refusal.reason.c_str());
  return signedJson(200, envelope(false, false, refusal.code, refusal.reason, call.now, response));
}

// ---- handlers ----

ServerReply DevServer::handleConfig(Call& call) {
  rapidjson::Document response(rapidjson::kObjectType);
  auto& allocator = response.GetAllocator();
  int64_t session = 0;
  std::string error;
  if (!store_.nextCount("session", &session, &error))
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "no session number: " + error});

  rapidjson::Value global(rapidjson::kObjectType);
  global.AddMember("version", 1.0, allocator);
  global.AddMember("forceupdate", false, allocator);
  addText(&global, "gameurl", "", allocator);
  addText(&global, "versionupdatetext", "", allocator);
  global.AddMember("close_game", false, allocator);
  addText(&global, "game_close_msg", "", allocator);
  // Keeps the low 31 bits, so the 64-bit count always fits a non-negative int32: 2147483648
  // becomes 0.
  global.AddMember("session_id", static_cast<int32_t>(session & 0x7fffffff), allocator);
  addText(&global, "country", "", allocator);
  global.AddMember("analyticsmode", 0, allocator);
  global.AddMember("currency_analyticsmode", 1, allocator);

  rapidjson::Value stores(rapidjson::kObjectType);
  for (const StoreArchive& store : catalogue_.stores()) {
    rapidjson::Value entry(rapidjson::kObjectType);
    entry.AddMember("version", store.version, allocator);
    stores.AddMember(rapidjson::Value(std::to_string(store.storeId).c_str(), allocator), entry, allocator);
  }
  rapidjson::Value game(rapidjson::kObjectType);
  game.AddMember("time", call.now, allocator);
  addText(&game, "storage_path", "http://127.0.0.1:" + std::to_string(port_) + settings_.storagePrefix, allocator);
  game.AddMember("Stores", stores, allocator);

  // A deep copy, since a member is removed below and the loaded constants serve other requests at
  // the same time.
  rapidjson::Value custom(constants_.object(), allocator);
  // The mystery box configuration belongs to the game section of the reply.
  if (custom.HasMember("mysteryBoxConfig")) {
    game.AddMember("mysteryBoxConfig", rapidjson::Value(custom["mysteryBoxConfig"], allocator), allocator);
    custom.RemoveMember("mysteryBoxConfig");
  }

  response.AddMember("GlobalConfig", global, allocator);
  response.AddMember("GameConfig", game, allocator);
  response.AddMember("CustomConfig", custom, allocator);
  // AddMember moves its value, so messages_ is copied; without that the next reply would find it
  // null.
  response.AddMember("game_messages", rapidjson::Value(messages_, allocator), allocator);
  return success(call, &response);
}

ServerReply DevServer::handleTime(Call& call) {
  rapidjson::Document response(rapidjson::kObjectType);
  response.AddMember("server_time", call.now, response.GetAllocator());
  return success(call, &response);
}

// Answers with the signer's whole state, making the player first if there is none. The large lists
// travel as stored text in texts and are put in place by writeWithTexts; state holds the parsed
// rest.
ServerReply DevServer::handleGameStateGet(Call& call) {
  // A seeker asks for another farm.
  if (call.query().has("seeker_id")) return handleNeighbourState(call, call.match[1].str());
  Refusal refusal{0, {}};
  Player player;
  if (!checkPathUser(call, &refusal) || !ensurePlayer(call, &player, &refusal))
    return refuse(call.service, call.request, call.userKey, call.now, refusal);
  rapidjson::Document state;
  ListTexts texts;
  std::string error;
  // The records go out as they are stored, but the awards, which are filtered here; the stored
  // vouchers give way to those of the voucher table.
  if (!store_.loadStateWithTexts(call.userKey, &state, &texts, {"awards"}, {"vouchers"}, &error))
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "cannot read the state: " + error});
  // The reply shares the state's allocator, so the state moves into it uncopied.
  rapidjson::Document response(rapidjson::kObjectType, &state.GetAllocator());
  auto& allocator = response.GetAllocator();
  rapidjson::Value voucherList;
  if (!VoucherReplies::list(store_, call.userKey, &voucherList, allocator, &error))
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "cannot read vouchers: " + error});
  addText(&response, "inviteCode", player.inviteCode, allocator);
  response.AddMember("Scores", rapidjson::Value(rapidjson::kObjectType), allocator);
  rapidjson::Value data;
  // The assignment takes the root out of state and copies nothing. The memory still belongs to
  // state's allocator, so state has to live until success() has written the reply.
  data = state.Move();
  keepAwardsNewerThanTheUser(&data, allocator);
  // AddMember does not replace a member of the same name; "vouchers" was left out when the state
  // was loaded, so the reply has it once.
  data.AddMember("vouchers", voucherList, allocator);
  response.AddMember("data", data, allocator);
  return success(call, &response, &texts);
}

ServerReply DevServer::applyPost(Call& call, const PostExtras& extras) {
  Refusal refusal{0, {}};
  if (!checkPathUser(call, &refusal)) return refuse(call.service, call.request, call.userKey, call.now, refusal);
  const std::string problem = GameStateDelta::check(call.body);
  if (!problem.empty()) return refuse(call.service, call.request, call.userKey, call.now, {kMalformedBody, problem});
  if (JsonText::stringMember(call.body, "user_id", call.userKey) != call.userKey)
    return refuse(call.service, call.request, call.userKey, call.now, {kWrongUser, "\"user_id\" names another user"});
  auto put = call.body.FindMember("put_data");
  if (put != call.body.MemberEnd()) {
    auto user = put->value.FindMember("user");
    if (user != put->value.MemberEnd() && JsonText::stringMember(user->value, "cid", call.userKey) != call.userKey)
      return refuse(call.service, call.request, call.userKey, call.now, {kWrongUser, "the user record names another user"});
  }

  Player player;
  if (!ensurePlayer(call, &player, &refusal)) return refuse(call.service, call.request, call.userKey, call.now, refusal);
  std::string error;
  std::vector<HelpRecord> helped;
  std::vector<TrainHelpRow> trainHelped;
  rapidjson::Document sold(rapidjson::kArrayType);
  bool linksChanged = false;
  const bool keepReplay = isChange(call);
  auto alsoStore = [&](std::string* failure) {
    // The body is applied after this work, so a stale slot is dropped from it first.
    if (!shopSales_.keepSold(call.userKey, &call.body, failure)) return false;
    if (extras.alsoStore && !extras.alsoStore(failure)) return false;
    // The checksum is kept with the post's writes: a restart never takes the post again.
    if (keepReplay && !replays_.remember(call.header("x-zar-checksum"), call.now, failure)) return false;
    if (extras.deliverHelp && !social_.takeLinkChange(call.userKey, call.now, &linksChanged, failure)) return false;
    return !extras.deliverHelp || (store_.takeUndeliveredHelp(call.userKey, &helped, failure) &&
                                   trainHelp_.takeUndelivered(call.userKey, &trainHelped, failure) &&
                                   shopSales_.takeUndelivered(call.userKey, &sold, failure));
  };
  if (!store_.applyPost(call.userKey, call.body, extras.purchaseIds, call.now, &error, alsoStore))
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "the post was not stored: " + error});
  call.replayKept = keepReplay;

  rapidjson::Document response(rapidjson::kObjectType);
  auto& allocator = response.GetAllocator();
  rapidjson::Value updates(rapidjson::kObjectType);
  updates.AddMember("server_time", call.now, allocator);
  if (linksChanged) updates.AddMember("has_social_updates", true, allocator);
  if (!helped.empty()) {
    rapidjson::Value revivals(rapidjson::kArrayType);
    for (const HelpRecord& record : helped) {
      rapidjson::Value entry(rapidjson::kObjectType);
      addText(&entry, "cid", record.clientId, allocator);
      entry.AddMember("help_status", record.status, allocator);
      addText(&entry, "helper_id", record.helperKey, allocator);
      addText(&entry, "helper_name", record.helperName, allocator);
      addText(&entry, "helper_facebook_id", "", allocator);
      entry.AddMember("session_num", 0, allocator);
      // When the help was given, against the owner's last game-state update.
      entry.AddMember("st", record.updated, allocator);
      revivals.PushBack(entry, allocator);
    }
    updates.AddMember("tree_revival", revivals, allocator);
  }
  if (!trainHelped.empty()) {
    rapidjson::Value orders(rapidjson::kArrayType);
    for (const TrainHelpRow& row : trainHelped) {
      rapidjson::Value entry(rapidjson::kObjectType);
      addText(&entry, "cid", row.clientId, allocator);
      entry.AddMember("help_status", row.status, allocator);
      addText(&entry, "helper_id", row.helperKey, allocator);
      addText(&entry, "helper_name", row.helperName, allocator);
      addText(&entry, "helper_facebook_id", "", allocator);
      entry.AddMember("session_num", row.sessionNum, allocator);
      orders.PushBack(entry, allocator);
    }
    updates.AddMember("train_orders_updates", orders, allocator);
  }
  if (!sold.Empty()) updates.AddMember("shop_items", rapidjson::Value(sold, allocator), allocator);
  // The post is stored: a failed read leaves the vouchers to a later reply.
  VoucherReplies::addWhenNewer(store_, call.userKey, &updates, allocator, &error);
  response.AddMember("server_updates", updates, allocator);
  return success(call, &response);
}

ServerReply DevServer::handleGameStatePost(Call& call) {
  PostExtras extras;
  extras.deliverHelp = true;
  return applyPost(call, extras);
}

ServerReply DevServer::handlePurchaseStatus(Call& call) {
  std::vector<std::string> purchaseIds;
  auto transactions = call.body.FindMember("transactions_data");
  if (transactions != call.body.MemberEnd()) {
    bool usable = transactions->value.IsArray();
    if (usable)
      for (const rapidjson::Value& entry : transactions->value.GetArray()) {
        std::string id = JsonText::stringMember(entry, "transaction_id");
        // One entry without an id makes the whole list unusable; nothing has been stored at this
        // point, so the post is refused whole.
        if (id.empty()) usable = false;
        purchaseIds.push_back(id);
      }
    if (!usable)
      return refuse(call.service, call.request, call.userKey, call.now,
                    {kMalformedBody, "\"transactions_data\" is not a list of transaction ids"});
  }
  PostExtras extras;
  extras.purchaseIds = purchaseIds;
  extras.deliverHelp = true;
  return applyPost(call, extras);
}

ServerReply DevServer::handleFacebookId(Call& call) {
  auto id = call.body.FindMember("facebook_id");
  if (id == call.body.MemberEnd() || !id->value.IsString())
    return refuse(call.service, call.request, call.userKey, call.now, {kMalformedBody, "no \"facebook_id\" text"});
  // Stored as the user record's own member, as a post of the user record would.
  rapidjson::Document post(rapidjson::kObjectType);
  auto& allocator = post.GetAllocator();
  rapidjson::Value user(rapidjson::kObjectType);
  user.AddMember("facebook_id", rapidjson::Value(id->value, allocator), allocator);
  rapidjson::Value put(rapidjson::kObjectType);
  put.AddMember("user", user, allocator);
  post.AddMember("put_data", put, allocator);
  // For an id of "12" applyPost now sees {"put_data":{"user":{"facebook_id":"12"}}}; what else the
  // client sent is dropped. Swap exchanges the allocators too, so the values stay valid.
  call.body.Swap(post);
  return applyPost(call, PostExtras());
}

ServerReply DevServer::handleCurrencyLog(Call& call) {
  Refusal refusal{0, {}};
  if (!checkPathUser(call, &refusal)) return refuse(call.service, call.request, call.userKey, call.now, refusal);
  if (JsonText::stringMember(call.body, "udid", call.userKey) != call.userKey)
    return refuse(call.service, call.request, call.userKey, call.now, {kWrongUser, "\"udid\" names another user"});
  const std::string subject = JsonText::stringMember(call.body, "subject");
  if (subject.empty())
    return refuse(call.service, call.request, call.userKey, call.now, {kMalformedBody, "the record has no subject"});
  std::string error;
  if (!store_.addCurrencyRecord(call.userKey, subject, JsonText::write(call.body), call.now, &error))
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "record not stored: " + error});
  return success(call, nullptr);
}

ServerReply DevServer::handleGuestAccount(Call& call) {
  Refusal refusal{0, {}};
  if (!checkPathUser(call, &refusal)) return refuse(call.service, call.request, call.userKey, call.now, refusal);
  const std::string email = JsonText::stringMember(call.body, "email");
  const std::string password = JsonText::stringMember(call.body, "password");
  const std::string userName = JsonText::stringMember(call.body, "username");
  if (email.empty() || email.size() > 254 || email.find('@') == std::string::npos || password.empty())
    return refuse(call.service, call.request, call.userKey, call.now,
                  {kMalformedBody, "the account needs an e-mail address and a password"});
  // The password is kept only as a salted digest.
  const std::string salt = Digest::randomHex(16);
  // An empty salt is taken as a failure and is not hashed with; an empty hash from either step
  // refuses the account below, before anything is stored.
  const std::string hash = salt.empty() ? std::string() : Digest::passwordHash(password, salt);
  if (hash.empty())
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "no password digest"});
  std::string error;
  // An address held by another player has an answer of its own; kFailed leaves the switch for the
  // refusal at the end, which carries the store's error.
  switch (store_.saveSocialAccount(email, call.userKey, userName, hash, salt, call.now, &error)) {
    case PlayerStore::AccountResult::kSaved:
      return success(call, nullptr);
    case PlayerStore::AccountResult::kTakenByAnother:
      return refuse(call.service, call.request, call.userKey, call.now,
                    {kEmailTaken, "the e-mail address belongs to another player"});
    case PlayerStore::AccountResult::kFailed:
      break;
  }
  return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "account not stored: " + error});
}

ServerReply DevServer::handleStoreArchive(Call& call) {
  const StoreArchive* store = catalogue_.find(call.match[1].str());
  if (!store) return refuse(call.service, call.request, call.userKey, call.now, {kUnknownPath, "no such store archive"});
  ServerReply reply;
  reply.contentType = "application/zip";
  reply.body = store->bytes;
  log_->line("GET %s", pathForLog(call.request.path, call.userKey).c_str());
  return reply;
}

// ---- help requests ----
// Each applies the changes the body carries as a post does, in the transaction of its own write.

std::string DevServer::storedUserName(const std::string& userKey) {
  // Gives an empty text when the state cannot be read or has no name. The callers store that text
  // as it is: a help, voucher or message goes through without a name and is not refused for it.
  rapidjson::Document state;
  std::string error;
  if (!store_.loadSections(userKey, {"user"}, &state, &error)) return std::string();
  auto user = state.FindMember("user");
  return user == state.MemberEnd() ? std::string() : JsonText::stringMember(user->value, "user_name");
}

namespace {

// Whether the stored state's farm holds a tree of the client id.
bool holdsTree(const rapidjson::Document& state, const std::string& clientId) {
  auto grid = state.FindMember("grid_objs");
  if (grid == state.MemberEnd() || !grid->value.IsObject()) return false;
  auto trees = grid->value.FindMember("trees");
  if (trees == grid->value.MemberEnd() || !trees->value.IsArray()) return false;
  for (const rapidjson::Value& tree : trees->value.GetArray())
    if (tree.IsObject() && JsonText::stringMember(tree, "cid") == clientId) return true;
  return false;
}

}  // namespace

ServerReply DevServer::handleReviveRequest(Call& call) {
  Refusal refusal{0, {}};
  if (!checkPathUser(call, &refusal)) return refuse(call.service, call.request, call.userKey, call.now, refusal);
  const std::string clientId = JsonText::stringMember(call.body, "cid");
  if (clientId.empty())
    return refuse(call.service, call.request, call.userKey, call.now, {kMalformedBody, "no \"cid\" to revive"});
  // The tree must stand on the stored farm; a refusal keeps nothing of the carried changes.
  rapidjson::Document state;
  std::string error;
  // Read before applyPost, so the farm is judged as it stood: a tree that this same body would add
  // is not found.
  if (!store_.loadState(call.userKey, &state, &error))
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "cannot read the state: " + error});
  if (!holdsTree(state, clientId))
    return refuse(call.service, call.request, call.userKey, call.now, {kNotFound, "no such tree on the farm"});
  PostExtras extras;
  // Status 1 is a request waiting for help, with no helper yet; handleReviveHelp turns it into 2.
  // The lambda refers to locals, which works because applyPost runs it before returning.
  extras.alsoStore = [&](std::string* failure) {
    return store_.putHelpRequest({call.userKey, clientId, 1, "", "", call.now}, true, failure);
  };
  return applyPost(call, extras);
}

ServerReply DevServer::handleReviveHelp(Call& call) {
  Refusal refusal{0, {}};
  if (!checkPathUser(call, &refusal)) return refuse(call.service, call.request, call.userKey, call.now, refusal);
  const std::string owner = JsonText::stringMember(call.body, "helped_uid");
  auto revival = call.body.FindMember("tree_revival");
  const bool usable = revival != call.body.MemberEnd() && revival->value.IsObject();
  const std::string helper = usable ? JsonText::stringMember(revival->value, "helper_id") : std::string();
  const std::string clientId = usable ? JsonText::stringMember(revival->value, "cid") : std::string();
  // A missing or malformed "tree_revival" leaves helper empty. As the signer's key is not empty,
  // that fails the first comparison and needs no test of its own.
  if (helper != call.userKey || owner.empty() || owner == call.userKey)
    return refuse(call.service, call.request, call.userKey, call.now,
                  {kWrongUser, "the helper must be the signer and the helped player another"});
  HelpRecord record;
  std::string error;
  if (!store_.findHelpRequest(owner, clientId, &record, &error)) {
    if (!error.empty())
      return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "cannot read help: " + error});
    return refuse(call.service, call.request, call.userKey, call.now, {kNotFound, "no such help request"});
  }
  if (record.status != 1)
    return refuse(call.service, call.request, call.userKey, call.now, {kAlreadyProcessed, "already helped"});
  record.status = 2;
  record.helperKey = call.userKey;
  record.helperName = storedUserName(call.userKey);
  record.updated = call.now;
  PostExtras extras;
  // The request is read again in the write transaction: of helpers at the same moment one helps.
  bool helpedMeanwhile = false;
  extras.alsoStore = [&](std::string* failure) {
    // Helpers hold their own players' locks, not the owner's, so two can reach this point for one
    // request. The later one reads status 2, and its failure undoes the changes its body carried.
    HelpRecord current;
    if (!store_.findHelpRequest(owner, clientId, &current, failure)) return false;
    if (current.status != 1) {
      helpedMeanwhile = true;
      *failure = "already helped";
      return false;
    }
    // The help given is also a link from the helper to the owner.
    int64_t id = 0;
    return store_.putHelpRequest(record, false, failure) &&
           relations_.save({0, "help", call.userKey, owner, "tree_revival", call.now}, &id, failure);
  };
  ServerReply reply = applyPost(call, extras);
  // applyPost has already turned the failure into a store error; the flag lets the client get the
  // real cause, kAlreadyProcessed, in its place.
  if (helpedMeanwhile)
    return refuse(call.service, call.request, call.userKey, call.now, {kAlreadyProcessed, "already helped"});
  return reply;
}

ServerReply DevServer::handleReviveCancel(Call& call) {
  Refusal refusal{0, {}};
  if (!checkPathUser(call, &refusal)) return refuse(call.service, call.request, call.userKey, call.now, refusal);
  const std::string clientId = JsonText::stringMember(call.body, "tree_cid");
  HelpRecord record;
  std::string error;
  // The signer's key is the owner here, so players cancel requests of their own. The status is not
  // tested: a request already helped can be cancelled too.
  if (!store_.findHelpRequest(call.userKey, clientId, &record, &error)) {
    if (!error.empty())
      return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "cannot read help: " + error});
    return refuse(call.service, call.request, call.userKey, call.now, {kNotFound, "no such help request"});
  }
  PostExtras extras;
  extras.alsoStore = [&](std::string* failure) { return store_.deleteHelpRequest(call.userKey, clientId, failure); };
  return applyPost(call, extras);
}

ServerReply DevServer::handleVoucherSend(Call& call) {
  Refusal refusal{0, {}};
  if (!checkPathUser(call, &refusal)) return refuse(call.service, call.request, call.userKey, call.now, refusal);
  auto voucher = call.body.FindMember("voucher");
  const bool usable = voucher != call.body.MemberEnd() && voucher->value.IsObject();
  const std::string receiver = usable ? JsonText::stringMember(voucher->value, "receiver_id") : std::string();
  const std::string sender = usable ? JsonText::stringMember(voucher->value, "sender_id") : std::string();
  if (sender != call.userKey)
    return refuse(call.service, call.request, call.userKey, call.now, {kWrongUser, "the sender must be the signer"});
  Player other;
  std::string error;
  // The tests run from left to right: an empty or own key is settled without the store. error then
  // stays empty, which picks kWrongUser; a failed read picks kStoreFailed.
  if (receiver.empty() || receiver == call.userKey || !store_.findPlayer(receiver, &other, &error))
    return refuse(call.service, call.request, call.userKey, call.now,
                  {error.empty() ? kWrongUser : kStoreFailed, "the receiver must be another player"});
  // The voucher thanks a friend for a help given: it ends that help request, so one help earns one.
  HelpRecord helped;
  if (!store_.findHelpGivenBy(call.userKey, receiver, &helped, &error))
    return refuse(call.service, call.request, call.userKey, call.now,
                  error.empty() ? Refusal{kWrongUser, "the receiver helped no tree of the sender"}
                                : Refusal{kStoreFailed, "cannot read help: " + error});
  // One voucher from the signer, whatever the body says of the amount.
  const Voucher sent{receiver, call.userKey, storedUserName(call.userKey), 1, call.now};
  PostExtras extras;
  extras.alsoStore = [&](std::string* failure) {
    // Both go into one write: if the voucher were stored without the deletion, the same help could
    // earn another.
    return store_.addVoucher(sent, failure) && store_.deleteHelpRequest(call.userKey, helped.clientId, failure);
  };
  return applyPost(call, extras);
}

// ---- another player's state ----

// The stored state of the player the path names (the signer's own, or a visited neighbour's),
// for a signer with a usable key.
bool DevServer::loadNamedState(Call& call, const std::vector<std::string>& sections, rapidjson::Document* state,
                               Refusal* refusal) {
  Player signer;
  // checkPathUser is not used, since the path may name another player here. The signer's key must
  // still be usable because ensurePlayer may create a player under it.
  if (!isUsableKey(call.userKey)) {
    *refusal = {kWrongUser, "no usable user key"};
    return false;
  }
  if (!ensurePlayer(call, &signer, refusal)) return false;
  const std::string owner = call.match[1].str();
  Player named;
  std::string error;
  // The named player is looked up but not created, unlike the signer: visiting an unknown key
  // makes no farm.
  if (!store_.findPlayer(owner, &named, &error)) {
    *refusal = error.empty() ? Refusal{kWrongUser, "the path names no player"}
                             : Refusal{kStoreFailed, "cannot read the player: " + error};
    return false;
  }
  if (!store_.loadSections(owner, sections, state, &error)) {
    *refusal = {kStoreFailed, "cannot read the state: " + error};
    return false;
  }
  return true;
}

// ---- train ----

// The stored train orders of the player the path names: the signer's own, or a visited
// neighbour's. Only the owner's game-state posts write them.
ServerReply DevServer::handleTrainOrders(Call& call) {
  rapidjson::Document state;
  Refusal refusal{0, {}};
  if (!loadNamedState(call, {"train_orders"}, &state, &refusal))
    return refuse(call.service, call.request, call.userKey, call.now, refusal);
  // Starts as an empty array, so the client gets a list even when no orders are stored or the
  // member is no array.
  rapidjson::Document orders(rapidjson::kArrayType);
  auto stored = state.FindMember("train_orders");
  if (stored != state.MemberEnd() && stored->value.IsArray()) orders.CopyFrom(stored->value, orders.GetAllocator());
  return success(call, &orders);
}

// The signed player's own train points balance, a whole number the client can hold.
ServerReply DevServer::handleRankPostPoints(Call& call) {
  Refusal refusal{0, {}};
  Player signer;
  if (!checkPathUser(call, &refusal) || !ensurePlayer(call, &signer, &refusal))
    return refuse(call.service, call.request, call.userKey, call.now, refusal);
  auto points = call.body.FindMember("points");
  // IsInt64 refuses a text and also 5.0, which rapidjson reads as a double. 0 is a valid balance.
  if (points == call.body.MemberEnd() || !points->value.IsInt64() || points->value.GetInt64() < 0 ||
      points->value.GetInt64() > RankStore::kMaxPoints)
    return refuse(call.service, call.request, call.userKey, call.now,
                  {kMalformedBody, "\"points\" must be a whole number from 0 to 4294967295"});
  std::string error;
  // Written directly and not through applyPost, so farm changes in the body are not applied, and
  // success() is what keeps the checksum.
  if (!ranks_.storePoints(call.userKey, points->value.GetInt64(), call.now, &error))
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "cannot store the points: " + error});
  rapidjson::Document response(rapidjson::kObjectType);
  return success(call, &response);
}

// ---- roadside stall ----

// The stored slots for sale of the player the path names: the signer's own, or a visited
// neighbour's.
ServerReply DevServer::handleShopItems(Call& call) {
  rapidjson::Document state;
  Refusal refusal{0, {}};
  if (!loadNamedState(call, {"shop_items"}, &state, &refusal))
    return refuse(call.service, call.request, call.userKey, call.now, refusal);
  rapidjson::Document items;
  ShopRoutes::itemsOf(state, &items);
  return success(call, &items);
}

// A slot put up for sale on the signer's own stall, stored by its "cid".
ServerReply DevServer::handleShopAdd(Call& call) {
  rapidjson::Document post;
  std::string problem;
  // addPost turns the request into a post that applyPost understands, or names the problem. The
  // swap then puts it in place of the body, so applyPost's checks and writes see what addPost
  // built and not what the client sent.
  if (!ShopRoutes::addPost(call.body, &post, &problem))
    return refuse(call.service, call.request, call.userKey, call.now, {kMalformedBody, problem});
  call.body.Swap(post);
  return applyPost(call, PostExtras());
}

// A slot taken off the signer's own stall.
ServerReply DevServer::handleShopRemove(Call& call) {
  rapidjson::Document post;
  std::string problem;
  if (!ShopRoutes::removePost(call.body, &post, &problem))
    return refuse(call.service, call.request, call.userKey, call.now, {kMalformedBody, problem});
  call.body.Swap(post);
  return applyPost(call, PostExtras());
}

// ---- player messages ----

// The signed player's messages sent after "timestamp", oldest first, one page at a time.
ServerReply DevServer::handleMessagesGet(Call& call) {
  Refusal refusal{0, {}};
  if (!checkPathUser(call, &refusal)) return refuse(call.service, call.request, call.userKey, call.now, refusal);
  int64_t after = 0;
  if (!call.query().number("timestamp", 0, &after))
    return refuse(call.service, call.request, call.userKey, call.now, {kMalformedBody, "\"timestamp\" is no number"});
  std::vector<StoredMessage> page;
  bool more = false;
  std::string error;
  if (!playerMessages_.listFor(call.userKey, after, messagesPageSize_, &page, &more, &error))
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "cannot read messages: " + error});
  rapidjson::Document response(rapidjson::kObjectType);
  auto& allocator = response.GetAllocator();
  rapidjson::Value list(rapidjson::kArrayType);
  for (const StoredMessage& message : page) {
    rapidjson::Value entry(rapidjson::kObjectType);
    entry.AddMember("cid", message.cid, allocator);
    addText(&entry, "sender_id", message.senderKey, allocator);
    addText(&entry, "sender_name", message.senderName, allocator);
    addText(&entry, "receiver_id", message.receiverKey, allocator);
    addText(&entry, "message", message.text, allocator);
    entry.AddMember("sent_at", message.sentAt, allocator);
    list.PushBack(entry, allocator);
  }
  response.AddMember("has_more", more, allocator);
  response.AddMember("messages", list, allocator);
  return success(call, &response);
}

// A message from the signed player (never the sender the body names) to another player.
ServerReply DevServer::handleMessageSend(Call& call) {
  Refusal refusal{0, {}};
  if (!checkPathUser(call, &refusal)) return refuse(call.service, call.request, call.userKey, call.now, refusal);
  auto text = call.body.FindMember("message");
  const std::string problem =
      text == call.body.MemberEnd() ? std::string("no \"message\"") : StoredValues::checkMessage(text->value);
  if (!problem.empty()) return refuse(call.service, call.request, call.userKey, call.now, {kMalformedBody, problem});
  StoredMessage message;
  message.receiverKey = JsonText::stringMember(call.body, "receiver_id");
  Player player;
  std::string error;
  if (!store_.findPlayer(call.userKey, &player, &error))
    return refuse(call.service, call.request, call.userKey, call.now,
                  {error.empty() ? kWrongUser : kStoreFailed, "the sender is no player"});
  if (message.receiverKey.empty() || message.receiverKey == call.userKey ||
      !store_.findPlayer(message.receiverKey, &player, &error))
    return refuse(call.service, call.request, call.userKey, call.now,
                  {error.empty() ? kWrongUser : kStoreFailed, "the receiver must be another player"});
  message.senderKey = call.userKey;
  message.senderName = storedUserName(call.userKey);
  message.text.assign(text->value.GetString(), text->value.GetStringLength());
  message.sentAt = call.now;
  // cid is not set above: add() gets the message by pointer and gives it the cid that the reply
  // returns.
  if (!playerMessages_.add(&message, &error))
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "the message was not stored: " + error});
  rapidjson::Document response(rapidjson::kObjectType);
  response.AddMember("cid", message.cid, response.GetAllocator());
  return success(call, &response);
}

// ---- social links ----

// The route's second capture names the social route; see SocialRoutes.
ServerReply DevServer::handleSocial(Call& call) {
  Refusal refusal{0, {}};
  Player player;
  if (!checkPathUser(call, &refusal) || !ensurePlayer(call, &player, &refusal))
    return refuse(call.service, call.request, call.userKey, call.now, refusal);
  const std::string route = call.match[2].str();
  // The Facebook and invite routes are asked first and the rest falls to social_, which also gets
  // the query. With this order a name that FacebookRoutes handles does not reach the others.
  SocialAnswer answer = FacebookRoutes::handles(route)  ? facebook_.answer(route, call.userKey, call.body, call.now)
                        : InviteRoutes::handles(route) ? invites_.answer(call.userKey, call.body, call.now)
                                                       : social_.answer(route, call.userKey, call.query(), call.body, call.now);
  // kOk goes through success(), which also keeps the checksum; the two refusals below do not, so
  // the same request can be sent again.
  if (answer.code == kOk) return success(call, &answer.response);
  if (!answer.refusalHasResponse)
    return refuse(call.service, call.request, call.userKey, call.now, {answer.code, answer.reason});
  log_->line("refused %s %s: %d %s", call.request.method.c_str(), pathForLog(call.request.path, call.userKey).c_str(),
             answer.code, answer.reason.c_str());
  return signedJson(200, envelope(false, false, answer.code, answer.reason, call.now, &answer.response));
}

// ---- user messages ----

bool DevServer::loadMessages(const std::string& catalogueFolder, std::string* error) {
  // A file set for the messages goes before the catalogue's own. open() calls this before requests
  // are served, which is why handleConfig can copy messages_ without a lock.
  const std::string path = messagesFile_.empty() ? catalogueFolder + "/game_messages.json" : messagesFile_;
  std::string text;
  if (!readWholeFile(path, &text)) {
    *error = "cannot read the user messages " + path;
    return false;
  }
  rapidjson::Document parsed;
  if (!JsonText::parse(text, &parsed) || !parsed.IsArray()) {
    *error = "the user messages " + path + " are not one JSON array";
    return false;
  }
  messages_.Swap(parsed);
  return true;
}

ServerReply DevServer::handleMessagePicture(Call& call) {
  const std::string name = call.match[1].str();
  std::string bytes;
  // The name is tested before it is joined to the folder, and || keeps the file from being opened
  // when the test fails. Both cases get the same answer. The file is read anew for each request,
  // so a picture may be added while the server runs.
  if (!isSafeRelativePath(name) || !readWholeFile(picturesFolder_ + name, &bytes))
    return refuse(call.service, call.request, call.userKey, call.now, {kUnknownPath, "no such picture"});
  ServerReply reply;
  reply.contentType = "image/png";
  reply.body = bytes;
  log_->line("GET %s", pathForLog(call.request.path, call.userKey).c_str());
  return reply;
}

}  // namespace devserver

namespace devserver {

ServerReply DevServer::handleResourceFile(Call& call) {
  const std::string name = call.match[1].str();
  const std::string* bytes = packs_.find(name);
  if (!bytes) return refuse(call.service, call.request, call.userKey, call.now, {kUnknownPath, "no such resource"});
  ServerReply reply;
  // "a.png" is a picture; ".png" alone is too short and "a.PNG" differs in case, so both are sent
  // as an archive.
  const bool picture = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
  reply.contentType = picture ? "image/png" : "application/zip";
  reply.body = *bytes;
  log_->line("GET %s", pathForLog(call.request.path, call.userKey).c_str());
  return reply;
}

}  // namespace devserver
