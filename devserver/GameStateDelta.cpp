// Checking the sections of a game-state post, and the record rules of its merge.
#include "GameStateDelta.h"

#include "JsonText.h"
#include "StoredValues.h"

namespace devserver {
namespace {

// Names are compared exactly, case included; a section named nowhere here, such as "user", is no
// grid section.
const char* const kGridSections[] = {"patches",        "makers",    "decorations", "habitats",
                                     "trees",          "obstacles", "expansions",  "featured_items",
                                     "barn",           "silo",      "shop"};

const char* typeName(const rapidjson::Value& value) {
  if (value.IsObject()) return "an object";
  if (value.IsArray()) return "an array";
  if (value.IsString()) return "a text";
  if (value.IsNull()) return "null";
  return "a number or flag";
}


}  // namespace

std::string GameStateDelta::cidOf(const rapidjson::Value& record) {
  if (!record.IsObject()) return std::string();
  auto it = record.FindMember("cid");
  return it != record.MemberEnd() && it->value.IsString() ? JsonText::textOf(it->value) : std::string();
}

// Members are compared by RapidJSON value equality, so the text "5" does not match the number 5. A
// member the record lacks is a mismatch, and extra members of the record are ignored: {"cid":"a"}
// matches {"cid":"a","level":3}. An empty map matches any object. The map must be an object
// already, which check() makes sure of for "delete_data".
bool GameStateDelta::matches(const rapidjson::Value& record, const rapidjson::Value& idMap) {
  if (!record.IsObject()) return false;
  for (const auto& key : idMap.GetObject()) {
    auto it = record.FindMember(key.name);
    if (it == record.MemberEnd() || it->value != key.value) return false;
  }
  return true;
}

bool GameStateDelta::isGridSection(const std::string& name) {
  for (const char* grid : kGridSections)
    if (name == grid) return true;
  return false;
}

// Null is refused, any other value that is no array passes, and an array may hold objects only. So
// "patches": [{}, 5] gives: a record of "patches" is a number or flag.
std::string GameStateDelta::checkPutSection(const std::string& name, const rapidjson::Value& value) {
  if (!value.IsArray()) return value.IsNull() ? "\"" + name + "\" is null" : std::string();
  for (const rapidjson::Value& record : value.GetArray()) {
    if (!record.IsObject()) return "a record of \"" + name + "\" is " + typeName(record);
    if (name != "shop_items") continue;
    std::string problem = StoredValues::checkSlot(record);
    if (!problem.empty()) return problem;
  }
  return std::string();
}

// Stops at the first problem and returns its text. Both parts are optional, so {} passes. Each
// type is tested before GetObject or GetArray, which RapidJSON allows only on a value of that
// type.
std::string GameStateDelta::check(const rapidjson::Value& body) {
  if (!body.IsObject()) return std::string("the body is ") + typeName(body);
  auto put = body.FindMember("put_data");
  if (put != body.MemberEnd()) {
    if (!put->value.IsObject()) return std::string("\"put_data\" is ") + typeName(put->value);
    for (const auto& section : put->value.GetObject()) {
      std::string name = JsonText::textOf(section.name);
      if (name == "grid_objs") {
        if (!section.value.IsObject()) return std::string("\"grid_objs\" is ") + typeName(section.value);
        for (const auto& grid : section.value.GetObject()) {
          std::string problem = checkPutSection(JsonText::textOf(grid.name), grid.value);
          if (!problem.empty()) return problem;
        }
        // "grid_objs" is a container whose sections were just checked one by one, so the rules for
        // a plain section do not apply to it.
        continue;
      }
      // checkPutSection below would let a number or a text through, so these two sections need
      // their own test.
      if ((name == "user" || name == "user_info") && !section.value.IsObject())
        return "\"" + name + "\" is " + typeName(section.value);
      if (name == "user") {
        std::string problem = StoredValues::checkUser(section.value);
        if (!problem.empty()) return problem;
      }
      std::string problem = checkPutSection(name, section.value);
      if (!problem.empty()) return problem;
    }
  }
  auto removed = body.FindMember("delete_data");
  if (removed != body.MemberEnd()) {
    if (!removed->value.IsObject()) return std::string("\"delete_data\" is ") + typeName(removed->value);
    for (const auto& section : removed->value.GetObject()) {
      std::string name = JsonText::textOf(section.name);
      // Unlike a put section, a removal section must be an array, and its elements are the id maps
      // that matches() takes.
      if (!section.value.IsArray()) return "removals of \"" + name + "\" are " + typeName(section.value);
      for (const rapidjson::Value& idMap : section.value.GetArray()) {
        if (!idMap.IsObject()) return "a removal of \"" + name + "\" is " + typeName(idMap);
      }
    }
  }
  return std::string();
}

}  // namespace devserver
