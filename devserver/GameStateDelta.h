// A game-state post applied to the stored game state: "put_data" sections are merged in (records
// of an array by their "cid", the members of an object one by one, anything else replaced), and
// then the id maps of "delete_data" remove their records. The grid sections live under
// "grid_objs" in the state, like the post's own "grid_objs"; all others at the top level.
#pragma once

#include <rapidjson/document.h>

#include <string>

namespace devserver {

class GameStateDelta {
 public:
  // Empty when the body can be applied, else what is wrong with it.
  static std::string check(const rapidjson::Value& body);
  // Applies a checked body to the state, an object of sections.
  static void apply(const rapidjson::Value& body, rapidjson::Document* state);

  // A section kept under "grid_objs" (patches, makers, decorations, the barn...).
  static bool isGridSection(const std::string& name);

 private:
  static std::string checkPutSection(const std::string& name, const rapidjson::Value& value);
  static void mergeSection(rapidjson::Value* holder, const rapidjson::Value& name, const rapidjson::Value& value,
                           rapidjson::Document::AllocatorType& allocator);
  static void deleteRecords(rapidjson::Value* records, const rapidjson::Value& idMaps);
};

}  // namespace devserver
