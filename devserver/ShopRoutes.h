// The roadside stall's routes, as plain steps over JSON: a player's slots for sale as stored in
// the "shop_items" section, and the post that a slot's addition or removal makes of its body.
#pragma once

#include <rapidjson/document.h>

#include <string>

namespace devserver {

class ShopRoutes {
 public:
  // The stored "shop_items" of a player's state; an empty list when there are none.
  static void itemsOf(const rapidjson::Value& state, rapidjson::Document* items);
  // {"put_data": {"shop_items": [slot]}} from an add body ({"shop_items": [slot], "facebook_id"});
  // false with the problem when the body holds no slot with a "cid".
  static bool addPost(const rapidjson::Value& body, rapidjson::Document* post, std::string* problem);
  // {"delete_data": {"shop_items": [{"cid"}]}} from a remove body ({"shop_id", "cid"}); false with
  // the problem without a "cid".
  static bool removePost(const rapidjson::Value& body, rapidjson::Document* post, std::string* problem);
};

}  // namespace devserver
