// The roadside stall's slots: read from the stored state, and the posts of an addition or removal.
#include "ShopRoutes.h"

#include "JsonText.h"

namespace devserver {

// Reads a player's slots out of a state and turns the bodies of an addition or a removal into
// posts, working on JSON alone and touching no store. addPost and removePost check the body before
// they write to the post, so on false the post is as the caller gave it and the problem holds the
// reason.
void ShopRoutes::itemsOf(const rapidjson::Value& state, rapidjson::Document* items) {
  items->SetArray();
  if (!state.IsObject()) return;
  auto stored = state.FindMember("shop_items");
  if (stored != state.MemberEnd() && stored->value.IsArray()) items->CopyFrom(stored->value, items->GetAllocator());
}

bool ShopRoutes::addPost(const rapidjson::Value& body, rapidjson::Document* post, std::string* problem) {
  auto slots = body.IsObject() ? body.FindMember("shop_items") : body.MemberEnd();
  if (!body.IsObject() || slots == body.MemberEnd() || !slots->value.IsArray() || slots->value.Empty()) {
    *problem = "no \"shop_items\" slot to add";
    return false;
  }
  // One slot without a "cid" refuses the whole list, so a post never carries only some of the
  // slots.
  for (const rapidjson::Value& slot : slots->value.GetArray()) {
    if (!slot.IsObject() || JsonText::stringMember(slot, "cid").empty()) {
      *problem = "a slot to add has no \"cid\"";
      return false;
    }
  }
  post->SetObject();
  auto& allocator = post->GetAllocator();
  rapidjson::Value put(rapidjson::kObjectType);
  put.AddMember("shop_items", rapidjson::Value(slots->value, allocator), allocator);
  post->AddMember("put_data", put, allocator);
  return true;
}

bool ShopRoutes::removePost(const rapidjson::Value& body, rapidjson::Document* post, std::string* problem) {
  // Only "cid" is taken from the body; its other members do not reach the post.
  const std::string cid = body.IsObject() ? JsonText::stringMember(body, "cid") : std::string();
  if (cid.empty()) {
    *problem = "no \"cid\" of a slot to remove";
    return false;
  }
  post->SetObject();
  auto& allocator = post->GetAllocator();
  rapidjson::Value id(rapidjson::kObjectType);
  id.AddMember("cid", rapidjson::Value(cid.c_str(), allocator), allocator);
  rapidjson::Value removals(rapidjson::kArrayType);
  // PushBack and AddMember move their argument and leave it null. The post is therefore built from
  // the inside out, and each part is complete before it is handed on.
  removals.PushBack(id, allocator);
  rapidjson::Value removed(rapidjson::kObjectType);
  removed.AddMember("shop_items", removals, allocator);
  post->AddMember("delete_data", removed, allocator);
  return true;
}

}  // namespace devserver
