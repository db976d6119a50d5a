// Checking and applying the sections of a game-state post.
#include "GameStateDelta.h"

namespace devserver {
namespace {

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

std::string nameOf(const rapidjson::Value& name) { return std::string(name.GetString(), name.GetStringLength()); }

// The record's "cid", or empty.
std::string cidOf(const rapidjson::Value& record) {
  if (!record.IsObject()) return std::string();
  auto it = record.FindMember("cid");
  return it != record.MemberEnd() && it->value.IsString() ? nameOf(it->value) : std::string();
}

rapidjson::Value* memberOf(rapidjson::Value* holder, const rapidjson::Value& name) {
  auto it = holder->FindMember(name);
  return it == holder->MemberEnd() ? nullptr : &it->value;
}

// The holder's member of that name, made of the given type when missing or of another type.
rapidjson::Value* memberOfType(rapidjson::Value* holder, const rapidjson::Value& name, rapidjson::Type type,
                               rapidjson::Document::AllocatorType& allocator) {
  rapidjson::Value* member = memberOf(holder, name);
  if (!member) {
    holder->AddMember(rapidjson::Value(name, allocator), rapidjson::Value(type), allocator);
    return memberOf(holder, name);
  }
  if (member->GetType() != type) {
    if (type == rapidjson::kArrayType)
      member->SetArray();
    else
      member->SetObject();
  }
  return member;
}

// Every member of the id map matches the record's member of that name.
bool matches(const rapidjson::Value& record, const rapidjson::Value& idMap) {
  if (!record.IsObject()) return false;
  for (const auto& key : idMap.GetObject()) {
    auto it = record.FindMember(key.name);
    if (it == record.MemberEnd() || it->value != key.value) return false;
  }
  return true;
}

}  // namespace

bool GameStateDelta::isGridSection(const std::string& name) {
  for (const char* grid : kGridSections)
    if (name == grid) return true;
  return false;
}

std::string GameStateDelta::checkPutSection(const std::string& name, const rapidjson::Value& value) {
  if (!value.IsArray()) return value.IsNull() ? "\"" + name + "\" is null" : std::string();
  for (const rapidjson::Value& record : value.GetArray())
    if (!record.IsObject()) return "a record of \"" + name + "\" is " + typeName(record);
  return std::string();
}

std::string GameStateDelta::check(const rapidjson::Value& body) {
  if (!body.IsObject()) return std::string("the body is ") + typeName(body);
  auto put = body.FindMember("put_data");
  if (put != body.MemberEnd()) {
    if (!put->value.IsObject()) return std::string("\"put_data\" is ") + typeName(put->value);
    for (const auto& section : put->value.GetObject()) {
      std::string name = nameOf(section.name);
      if (name == "grid_objs") {
        if (!section.value.IsObject()) return std::string("\"grid_objs\" is ") + typeName(section.value);
        for (const auto& grid : section.value.GetObject()) {
          std::string problem = checkPutSection(nameOf(grid.name), grid.value);
          if (!problem.empty()) return problem;
        }
        continue;
      }
      if ((name == "user" || name == "user_info") && !section.value.IsObject())
        return "\"" + name + "\" is " + typeName(section.value);
      std::string problem = checkPutSection(name, section.value);
      if (!problem.empty()) return problem;
    }
  }
  auto removed = body.FindMember("delete_data");
  if (removed != body.MemberEnd()) {
    if (!removed->value.IsObject()) return std::string("\"delete_data\" is ") + typeName(removed->value);
    for (const auto& section : removed->value.GetObject()) {
      std::string name = nameOf(section.name);
      if (!section.value.IsArray()) return "removals of \"" + name + "\" are " + typeName(section.value);
      for (const rapidjson::Value& idMap : section.value.GetArray()) {
        if (!idMap.IsObject()) return "a removal of \"" + name + "\" is " + typeName(idMap);
      }
    }
  }
  return std::string();
}

void GameStateDelta::mergeSection(rapidjson::Value* holder, const rapidjson::Value& name,
                                  const rapidjson::Value& value, rapidjson::Document::AllocatorType& allocator) {
  if (value.IsArray()) {
    rapidjson::Value* records = memberOfType(holder, name, rapidjson::kArrayType, allocator);
    for (const rapidjson::Value& record : value.GetArray()) {
      std::string cid = cidOf(record);
      rapidjson::Value* same = nullptr;
      if (!cid.empty())
        for (rapidjson::Value& stored : records->GetArray())
          if (cidOf(stored) == cid) {
            same = &stored;
            break;
          }
      if (same)
        same->CopyFrom(record, allocator);
      else
        records->PushBack(rapidjson::Value(record, allocator), allocator);
    }
    return;
  }
  if (value.IsObject()) {
    rapidjson::Value* object = memberOfType(holder, name, rapidjson::kObjectType, allocator);
    for (const auto& member : value.GetObject()) {
      if (rapidjson::Value* stored = memberOf(object, member.name))
        stored->CopyFrom(member.value, allocator);
      else
        object->AddMember(rapidjson::Value(member.name, allocator), rapidjson::Value(member.value, allocator),
                          allocator);
    }
    return;
  }
  if (rapidjson::Value* stored = memberOf(holder, name))
    stored->CopyFrom(value, allocator);
  else
    holder->AddMember(rapidjson::Value(name, allocator), rapidjson::Value(value, allocator), allocator);
}

void GameStateDelta::deleteRecords(rapidjson::Value* records, const rapidjson::Value& idMaps) {
  if (!records || !records->IsArray()) return;
  for (const rapidjson::Value& idMap : idMaps.GetArray()) {
    // A record the client never had a client id for names nothing here.
    if (cidOf(idMap).empty()) continue;
    for (auto it = records->Begin(); it != records->End(); ++it) {
      if (matches(*it, idMap)) {
        records->Erase(it);
        break;
      }
    }
  }
}

void GameStateDelta::apply(const rapidjson::Value& body, rapidjson::Document* state) {
  rapidjson::Document::AllocatorType& allocator = state->GetAllocator();
  if (!state->IsObject()) state->SetObject();
  const rapidjson::Value gridName("grid_objs");
  auto put = body.FindMember("put_data");
  if (put != body.MemberEnd()) {
    for (const auto& section : put->value.GetObject()) {
      if (section.name == gridName) {
        rapidjson::Value* grid = memberOfType(state, gridName, rapidjson::kObjectType, allocator);
        for (const auto& gridSection : section.value.GetObject())
          mergeSection(grid, gridSection.name, gridSection.value, allocator);
      } else {
        mergeSection(state, section.name, section.value, allocator);
      }
    }
  }
  auto removed = body.FindMember("delete_data");
  if (removed == body.MemberEnd()) return;
  for (const auto& section : removed->value.GetObject()) {
    rapidjson::Value* holder = state;
    if (isGridSection(nameOf(section.name))) {
      holder = memberOf(state, gridName);
      if (!holder || !holder->IsObject()) continue;
    }
    deleteRecords(memberOf(holder, section.name), section.value);
  }
}

}  // namespace devserver
