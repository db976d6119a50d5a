// The roadside sales table's queries, and the sold mark on the seller's slot record.
#include "ShopSaleStore.h"

#include "GameStateDelta.h"
#include "JsonText.h"
#include "SqlStatement.h"
#include "StateStore.h"

namespace devserver {
namespace {

// Keeps a sale in two places: the seller's slot record, rewritten with the sold status and the
// buyer, and a row of shop_sales that says whether the seller has been told. A purchase reads the
// slot with findSlot and passes the same document to markSold, which changes it and stores both;
// takeUndelivered later joins the two and marks the rows as told. The methods start no transaction
// of their own, so the caller must hold one for their steps to succeed or fail together.
constexpr const char* kSlotList = "shop_items";

void setText(rapidjson::Value* object, const char* key, const std::string& text,
             rapidjson::Document::AllocatorType& allocator) {
  // AddMember does not replace, so without the removal the slot would hold the key twice. Key and
  // text are both copied into the allocator, which frees the slot from the caller's strings.
  object->RemoveMember(key);
  object->AddMember(rapidjson::Value(key, allocator), rapidjson::Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator), allocator);
}

int statusOf(const rapidjson::Value& slot) {
  auto found = slot.FindMember("status");
  return found != slot.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
}

bool sameSale(const rapidjson::Value& a, const rapidjson::Value& b) {
  auto first = a.FindMember("created_at");
  auto second = b.FindMember("created_at");
  return first != a.MemberEnd() && second != b.MemberEnd() && first->value.IsInt64() && second->value.IsInt64() &&
         first->value.GetInt64() == second->value.GetInt64();
}

}  // namespace

bool ShopSaleStore::keepSold(const std::string& sellerKey, rapidjson::Value* post, std::string* error) {
  auto put = post->IsObject() ? post->FindMember("put_data") : post->MemberEnd();
  if (!post->IsObject() || put == post->MemberEnd() || !put->value.IsObject()) return true;
  auto slots = put->value.FindMember(kSlotList);
  if (slots == put->value.MemberEnd() || !slots->value.IsArray()) return true;
  rapidjson::Value& records = slots->value;
  for (auto record = records.Begin(); record != records.End();) {
    const int status = record->IsObject() ? statusOf(*record) : 0;
    const std::string clientId = record->IsObject() ? GameStateDelta::cidOf(*record) : std::string();
    bool drop = false;
    if ((status == kOnSaleAdvertised || status == kOnSale) && !clientId.empty()) {
      rapidjson::Document stored;
      bool found = false;
      if (!findSlot(sellerKey, clientId, &stored, &found, error)) return false;
      drop = found && statusOf(stored) == kSold && sameSale(stored, *record);
    }
    record = drop ? records.Erase(record) : record + 1;
  }
  return true;
}

bool ShopSaleStore::findSlot(const std::string& ownerKey, const std::string& clientId, rapidjson::Document* slot,
                             bool* found, std::string* error) {
  *found = false;
  sqlite3* db = store_->handle();
  Statement select(db, "SELECT body FROM records WHERE user_key = ?1 AND list = ?2 AND cid = ?3");
  if (prepareFailed(select, db, error)) return false;
  select.bind(1, ownerKey).bind(2, std::string(kSlotList)).bind(3, clientId);
  const int code = select.step(error);
  // No such row is a success with found left false. A false result is kept for a failed query or a
  // body that does not parse to an object.
  if (code == SQLITE_DONE) return true;
  if (code != SQLITE_ROW) return false;
  if (!JsonText::parse(select.text(0), slot) || !slot->IsObject()) {
    *error = "a stored slot is no JSON object";
    return false;
  }
  *found = true;
  return true;
}

bool ShopSaleStore::markSold(const std::string& sellerKey, rapidjson::Document* slot, const std::string& buyerKey,
                             const std::string& buyerName, const std::string& buyerFacebookId, int64_t now,
                             std::string* error) {
  auto& allocator = slot->GetAllocator();
  slot->RemoveMember("status");
  slot->AddMember("status", kSold, allocator);
  setText(slot, "buyer_id", buyerKey, allocator);
  setText(slot, "buyer_name", buyerName, allocator);
  setText(slot, "buyer_facebook_id", buyerFacebookId, allocator);
  // The sale's row takes its cid from the slot's own JSON. It must equal the cid the record is
  // stored under, or the join in takeUndelivered finds no record for the sale.
  const std::string clientId = JsonText::stringMember(*slot, "cid");

  rapidjson::Document post(rapidjson::kObjectType);
  auto& postAllocator = post.GetAllocator();
  rapidjson::Value records(rapidjson::kArrayType);
  // The slot is copied, not moved, because its price is still read further down.
  records.PushBack(rapidjson::Value(*slot, postAllocator), postAllocator);
  rapidjson::Value put(rapidjson::kObjectType);
  put.AddMember(rapidjson::StringRef(kSlotList), records, postAllocator);
  post.AddMember("put_data", put, postAllocator);
  sqlite3* db = store_->handle();
  if (!StateStore(db, sellerKey, now).apply(post, error)) return false;

  // The row starts undelivered and replaces one with the same key, so a cid that is sold a second
  // time is told again.
  Statement upsert(db,
                   "INSERT OR REPLACE INTO shop_sales (seller_key, cid, buyer_key, delivered, sold_at)"
                   " VALUES (?1, ?2, ?3, 0, ?4)");
  if (prepareFailed(upsert, db, error)) return false;
  upsert.bind(1, sellerKey).bind(2, clientId).bind(3, buyerKey).bind(4, now);
  if (!upsert.run(error)) return false;

  auto price = slot->FindMember("price");
  // A missing or non-integer price counts as 0, and then the sale succeeds without touching the
  // counter.
  const int64_t revenue = price != slot->MemberEnd() && price->value.IsInt64() ? price->value.GetInt64() : 0;
  if (revenue <= 0) return true;
  // The counter only rises: with 120 stored, a sale at 80 leaves 120 and one at 200 makes it 200.
  Statement raise(db,
                  "INSERT INTO counters (name, value) VALUES (?1, ?2)"
                  " ON CONFLICT (name) DO UPDATE SET value = MAX(value, excluded.value)");
  if (prepareFailed(raise, db, error)) return false;
  return raise.bind(1, revenueCounter(sellerKey)).bind(2, revenue).run(error);
}

bool ShopSaleStore::takeUndelivered(const std::string& sellerKey, rapidjson::Document* slots, std::string* error) {
  slots->SetArray();
  sqlite3* db = store_->handle();
  // A slot the seller removed since (collected, or put up anew) has no sold record to tell of.
  Statement select(db,
                   "SELECT r.body FROM shop_sales s JOIN records r ON r.user_key = s.seller_key AND r.list = ?2"
                   " AND r.cid = s.cid WHERE s.seller_key = ?1 AND s.delivered = 0 ORDER BY s.sold_at, s.cid");
  if (prepareFailed(select, db, error)) return false;
  select.bind(1, sellerKey).bind(2, std::string(kSlotList));
  int code = 0;
  while ((code = select.step(error)) == SQLITE_ROW) {
    rapidjson::Document slot;
    if (!JsonText::parse(select.text(0), &slot) || !slot.IsObject()) continue;
    // A slot put up anew under the same cid is found by the join as well, but its status is no
    // longer 3.
    if (slot.HasMember("status") && slot["status"].IsInt() && slot["status"].GetInt() == kSold)
      slots->PushBack(rapidjson::Value(slot, slots->GetAllocator()), slots->GetAllocator());
  }
  // An error while reading returns before the rows are marked, so the sales wait for the next
  // call.
  if (code != SQLITE_DONE) return false;
  // This marks the rows skipped above too, so a sale without a sold record is not looked at again.
  // The caller's transaction keeps a new sale from coming in between the reading and the marking.
  Statement mark(db, "UPDATE shop_sales SET delivered = 1 WHERE seller_key = ?1 AND delivered = 0");
  if (prepareFailed(mark, db, error)) return false;
  mark.bind(1, sellerKey);
  return mark.run(error);
}

}  // namespace devserver
