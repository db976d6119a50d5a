// The voucher lists of the connect and post replies.
#include "VoucherReplies.h"

#include <vector>

namespace devserver {
namespace {

// Builds the voucher array of a reply from the store's records and, for a post reply, attaches it
// only when a record is later than the stamp in the user's stored state. addWhenNewer gets its
// array from list, so both replies carry the same shape. Strings and arrays are made with the
// caller's allocator, which must belong to the document that receives them.
void addString(rapidjson::Value* object, const char* key, const std::string& text,
               rapidjson::Document::AllocatorType& allocator) {
  object->AddMember(rapidjson::Value(key, allocator), rapidjson::Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator), allocator);
}

// The user's "vouchers_ts" in the stored state; 0 when it is missing or no number.
int64_t storedVoucherStamp(const rapidjson::Document& state) {
  if (!state.IsObject()) return 0;
  auto user = state.FindMember("user");
  if (user == state.MemberEnd() || !user->value.IsObject()) return 0;
  auto stamp = user->value.FindMember("vouchers_ts");
  // A stamp of another type counts as 0, so any record with a positive "ts" is then newer.
  return stamp != user->value.MemberEnd() && stamp->value.IsInt64() ? stamp->value.GetInt64() : 0;
}

}  // namespace

bool VoucherReplies::list(PlayerStore& store, const std::string& userKey, rapidjson::Value* records,
                          rapidjson::Document::AllocatorType& allocator, std::string* error) {
  std::vector<Voucher> vouchers;
  if (!store.vouchersFor(userKey, &vouchers, error)) return false;
  // Set even when there are no vouchers, because addWhenNewer calls GetArray on the result, which
  // a null value does not allow.
  records->SetArray();
  for (const Voucher& voucher : vouchers) {
    rapidjson::Value entry(rapidjson::kObjectType);
    addString(&entry, "receiver_id", voucher.receiverKey, allocator);
    entry.AddMember("amount", voucher.amount, allocator);
    addString(&entry, "sender_id", voucher.senderKey, allocator);
    addString(&entry, "sender_name", voucher.senderName, allocator);
    entry.AddMember("ts", voucher.sent, allocator);
    records->PushBack(entry, allocator);
  }
  return true;
}

bool VoucherReplies::addWhenNewer(PlayerStore& store, const std::string& userKey, rapidjson::Value* updates,
                                  rapidjson::Document::AllocatorType& allocator, std::string* error) {
  rapidjson::Document state;
  if (!store.loadSections(userKey, {"user"}, &state, error)) return false;
  const int64_t stamp = storedVoucherStamp(state);
  rapidjson::Value records;
  if (!list(store, userKey, &records, allocator, error)) return false;
  bool newer = false;
  // One newer record brings the whole list: with stamp 100, records at 90 and 100 add nothing,
  // while 90 and 101 add both.
  for (const rapidjson::Value& record : records.GetArray()) newer = newer || record["ts"].GetInt64() > stamp;
  if (newer) updates->AddMember("vouchers", records, allocator);
  return true;
}

}  // namespace devserver
