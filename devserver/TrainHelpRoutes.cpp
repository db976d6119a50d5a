// The routes of help on train orders: the owner asks for help on an order, a visiting friend
// fills it (once per run: a later fill is refused with the stored order), and the owner or a
// visitor withdraws a run's requests. Each applies the signer's changes the body carries as a
// post does, in the transaction of its own write; the owner learns of a fill in the reply of its
// next game-state post.
#include "DevServer.h"
#include "DevServerCall.h"

#include "JsonText.h"

namespace devserver {
namespace {

int64_t intMember(const rapidjson::Value& object, const char* key, int64_t fallback) {
  if (!object.IsObject()) return fallback;
  auto found = object.FindMember(key);
  return found != object.MemberEnd() && found->value.IsInt64() ? found->value.GetInt64() : fallback;
}

// The order of that id in a list of orders, or null.
const rapidjson::Value* orderIn(const rapidjson::Value* orders, const std::string& clientId) {
  if (!orders || !orders->IsArray()) return nullptr;
  for (const rapidjson::Value& order : orders->GetArray())
    if (order.IsObject() && JsonText::stringMember(order, "cid") == clientId) return &order;
  return nullptr;
}

const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
  if (!object.IsObject()) return nullptr;
  auto found = object.FindMember(key);
  return found == object.MemberEnd() ? nullptr : &found->value;
}

}  // namespace

ServerReply DevServer::handleTrainHelpRequest(Call& call) {
  Refusal refusal{0, {}};
  if (!checkPathUser(call, &refusal)) return refuse(call.service, call.request, call.userKey, call.now, refusal);
  const std::string clientId = JsonText::stringMember(call.body, "cid");
  if (clientId.empty())
    return refuse(call.service, call.request, call.userKey, call.now, {kMalformedBody, "no \"cid\" to ask help for"});
  // The run is the order's own: as this body changes it, else as stored.
  const rapidjson::Value* put = member(call.body, "put_data");
  const rapidjson::Value* order = orderIn(put ? member(*put, "train_orders") : nullptr, clientId);
  rapidjson::Document state;
  std::string error;
  if (!order) {
    if (!store_.loadSections(call.userKey, {"train_orders"}, &state, &error) && !error.empty())
      return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "cannot read the state: " + error});
    order = orderIn(member(state, "train_orders"), clientId);
  }
  if (!order) return refuse(call.service, call.request, call.userKey, call.now, {kNotFound, "no such train order"});
  const TrainHelpRow row{call.userKey, clientId, intMember(*order, "session_num", 0), TrainHelpStore::kAsked, "", ""};
  PostExtras extras;
  extras.alsoStore = [&](std::string* failure) { return trainHelp_.put(row, call.now, failure); };
  return applyPost(call, extras);
}

ServerReply DevServer::handleTrainHelp(Call& call) {
  Refusal refusal{0, {}};
  if (!checkPathUser(call, &refusal)) return refuse(call.service, call.request, call.userKey, call.now, refusal);
  const std::string owner = JsonText::stringMember(call.body, "helped_uid");
  const rapidjson::Value* help = member(call.body, "train_orders");
  const bool usable = help && help->IsObject();
  const std::string helper = usable ? JsonText::stringMember(*help, "helper_id") : std::string();
  const std::string clientId = usable ? JsonText::stringMember(*help, "cid") : std::string();
  if (helper != call.userKey || owner.empty() || owner == call.userKey)
    return refuse(call.service, call.request, call.userKey, call.now,
                  {kWrongUser, "the helper must be the signer and the helped player another"});
  const int64_t session = intMember(*help, "session_num", -1);
  rapidjson::Document state;
  std::string error;
  if (!store_.loadSections(owner, {"train_orders"}, &state, &error))
    return refuse(call.service, call.request, call.userKey, call.now,
                  {error.empty() ? kNotFound : kStoreFailed, "cannot read the helped player's state"});
  const rapidjson::Value* stored = orderIn(member(state, "train_orders"), clientId);
  if (!stored) return refuse(call.service, call.request, call.userKey, call.now, {kNotFound, "no such train order"});
  TrainHelpRow row;
  bool found = false;
  if (!trainHelp_.find(owner, clientId, &row, &found, &error))
    return refuse(call.service, call.request, call.userKey, call.now, {kStoreFailed, "cannot read help: " + error});
  const int64_t storedSession = intMember(*stored, "session_num", 0);
  const bool open = found && row.status == TrainHelpStore::kAsked && row.sessionNum == storedSession &&
                    session == storedSession && intMember(*stored, "state", -1) == 1;
  if (!open) {
    // The refusal tells the helper what the order is now, with a friend's fill applied.
    rapidjson::Document response(rapidjson::kObjectType);
    auto& allocator = response.GetAllocator();
    rapidjson::Value actionData(rapidjson::kObjectType);
    const rapidjson::Value* sent = member(call.body, "action_data");
    if (sent && sent->IsObject()) actionData.CopyFrom(*sent, allocator);
    if (actionData.HasMember("is_help")) actionData.RemoveMember("is_help");
    actionData.AddMember("is_help", true, allocator);
    rapidjson::Value info(*stored, allocator);
    if (found && row.status == TrainHelpStore::kHelped && row.sessionNum == storedSession) {
      for (const char* key : {"state", "helper_id", "helper_name"})
        if (info.HasMember(key)) info.RemoveMember(key);
      info.AddMember("state", 4, allocator);
      info.AddMember("helper_id", rapidjson::Value(row.helperKey.data(), static_cast<rapidjson::SizeType>(row.helperKey.size()), allocator), allocator);
      info.AddMember("helper_name", rapidjson::Value(row.helperName.data(), static_cast<rapidjson::SizeType>(row.helperName.size()), allocator), allocator);
    }
    if (actionData.HasMember("helped_info")) actionData.RemoveMember("helped_info");
    actionData.AddMember("helped_info", info, allocator);
    response.AddMember("action_data", actionData, allocator);
    return refuseWithResponse(call, {kRefusedFill, "the order is not open for help"}, &response);
  }
  row.status = TrainHelpStore::kHelped;
  row.helperKey = call.userKey;
  row.helperName = storedUserName(call.userKey);
  PostExtras extras;
  // The request is read again in the write transaction: of helpers at the same moment one fills.
  bool filledMeanwhile = false;
  extras.alsoStore = [&](std::string* failure) {
    TrainHelpRow current;
    bool stillThere = false;
    if (!trainHelp_.find(owner, clientId, &current, &stillThere, failure)) return false;
    if (!stillThere || current.status != TrainHelpStore::kAsked || current.sessionNum != row.sessionNum) {
      filledMeanwhile = true;
      *failure = "the order is not open for help";
      return false;
    }
    return trainHelp_.put(row, call.now, failure);
  };
  ServerReply reply = applyPost(call, extras);
  // The refusal then tells what the order is now.
  if (filledMeanwhile) return handleTrainHelp(call);
  return reply;
}

// The owner withdraws its own requests; a visitor may expire a neighbour's only when the body
// says so ("is_help_expired" 1) and only for the run the requests were made in.
ServerReply DevServer::handleTrainHelpCancel(Call& call) {
  const std::string owner = call.match.size() > 1 ? call.match[1].str() : std::string();
  const bool expiry = intMember(call.body, "is_help_expired", 0) == 1;
  if (owner != call.userKey && !expiry)
    return refuse(call.service, call.request, call.userKey, call.now, {kWrongUser, "the path names another user"});
  const rapidjson::Value* ids = member(call.body, "train_order_cid");
  std::vector<std::string> clientIds;
  bool usable = ids && ids->IsArray();
  if (usable) {
    for (const rapidjson::Value& id : ids->GetArray()) {
      if (!id.IsString()) usable = false;
      else clientIds.emplace_back(id.GetString(), id.GetStringLength());
    }
  }
  const int64_t session = intMember(call.body, "session_num", -1);
  if (!usable || session < 0)
    return refuse(call.service, call.request, call.userKey, call.now,
                  {kMalformedBody, "\"train_order_cid\" must list order ids of a \"session_num\""});
  Player named;
  std::string error;
  if (!store_.findPlayer(owner, &named, &error))
    return refuse(call.service, call.request, call.userKey, call.now,
                  error.empty() ? Refusal{kWrongUser, "the path names no player"}
                                : Refusal{kStoreFailed, "cannot read the player: " + error});
  PostExtras extras;
  extras.alsoStore = [&](std::string* failure) {
    return trainHelp_.expire(owner, clientIds, session, call.now, failure);
  };
  // The changes the body carries are the signer's own, whichever farm the path names.
  std::smatch path = std::move(call.match);
  call.match = std::smatch();
  ServerReply reply = applyPost(call, extras);
  call.match = std::move(path);
  return reply;
}

}  // namespace devserver
