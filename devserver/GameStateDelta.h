// The shape of a game-state post and the rules its merge (StateStore) follows: "put_data"
// sections are merged in (records of an array by their "cid", the members of an object one by
// one, anything else replaced), and then the id maps of "delete_data" remove their records. The
// grid sections live under "grid_objs" in the state, like the post's own "grid_objs"; all others
// at the top level.
#pragma once

#include <rapidjson/document.h>

#include <string>

namespace devserver {

class GameStateDelta {
 public:
  // Empty when the body can be applied, else what is wrong with it.
  static std::string check(const rapidjson::Value& body);
  // A section kept under "grid_objs" (patches, makers, decorations, the barn...).
  static bool isGridSection(const std::string& name);
  // The record's "cid", or empty.
  static std::string cidOf(const rapidjson::Value& record);
  // Every member of the id map matches the record's member of that name.
  static bool matches(const rapidjson::Value& record, const rapidjson::Value& idMap);

 private:
  static std::string checkPutSection(const std::string& name, const rapidjson::Value& value);
};

}  // namespace devserver
