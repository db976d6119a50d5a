// RapidJSON with iterative parsing and a depth check before anything is kept.
#include "JsonText.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <utility>
#include <vector>

namespace devserver {

bool JsonText::parse(const std::string& text, rapidjson::Document* document) {
  constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;
  document->Parse<kFlags>(text.c_str(), text.size());
  if (document->HasParseError()) return false;
  return depth(*document) <= kMaxDepth;
}

bool JsonText::parseStored(const char* text, size_t length, rapidjson::Document* document) {
  document->Parse(text, length);
  return !document->HasParseError();
}

std::string JsonText::write(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

int JsonText::depth(const rapidjson::Value& value) {
  std::vector<std::pair<const rapidjson::Value*, int>> pending{{&value, 1}};
  int deepest = 0;
  while (!pending.empty()) {
    auto [node, level] = pending.back();
    pending.pop_back();
    if (level > deepest) deepest = level;
    if (node->IsArray()) {
      for (const rapidjson::Value& element : node->GetArray()) pending.emplace_back(&element, level + 1);
    } else if (node->IsObject()) {
      for (const auto& member : node->GetObject()) pending.emplace_back(&member.value, level + 1);
    }
    if (deepest > kMaxDepth) break;
  }
  return deepest;
}

std::string JsonText::stringMember(const rapidjson::Value& object, const char* key, const std::string& fallback) {
  if (!object.IsObject()) return fallback;
  auto it = object.FindMember(key);
  return it != object.MemberEnd() && it->value.IsString()
             ? std::string(it->value.GetString(), it->value.GetStringLength())
             : fallback;
}

}  // namespace devserver
