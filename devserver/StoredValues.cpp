// The field tables of the stored values and their checks.
#include "StoredValues.h"

namespace devserver {
namespace {

enum class Kind { kInteger, kText };

struct FieldRule {
  const char* name;
  Kind kind;
  int64_t min;
  int64_t max;
};

constexpr int64_t kInt32Max = 2147483647;
constexpr int64_t kInt32Min = -kInt32Max - 1;

// A stall slot as the game reads it: price a 32-bit count of coins, quantity and position 16
// bits, status 1 to 4, times 32-bit "long"s.
const FieldRule kSlotRules[] = {
    {"cid", Kind::kText, 0, 0},
    {"meta_id", Kind::kText, 0, 0},
    {"shop_id", Kind::kText, 0, 0},
    {"facebook_id", Kind::kText, 0, 0},
    {"buyer_id", Kind::kText, 0, 0},
    {"buyer_facebook_id", Kind::kText, 0, 0},
    {"price", Kind::kInteger, 0, kInt32Max},
    {"quantity", Kind::kInteger, 0, 65535},
    {"position", Kind::kInteger, 0, 65535},
    {"status", Kind::kInteger, 1, 4},
    {"unlock_level", Kind::kInteger, kInt32Min, kInt32Max},
    {"created_at", Kind::kInteger, kInt32Min, kInt32Max},
};

struct NameRule {
  const char* name;
  size_t maxCharacters;
};
// The farm's name is typed in a box of 20 characters; the player's own names come from its
// social account and are kept to what a label can show.
const NameRule kSlotNames[] = {{"user_name", StoredValues::kMaxAccountNameCharacters},
                               {"buyer_name", StoredValues::kMaxAccountNameCharacters}};
const NameRule kUserNames[] = {{"user_name", StoredValues::kMaxAccountNameCharacters},
                               {"farm_name", StoredValues::kMaxNameCharacters},
                               {"facebook_name", StoredValues::kMaxAccountNameCharacters}};

// Characters of a UTF-8 text, or -1 when it is not UTF-8.
int64_t characters(const rapidjson::Value& text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.GetString());
  const size_t length = text.GetStringLength();
  int64_t count = 0;
  for (size_t at = 0; at < length; ++count) {
    const unsigned char lead = bytes[at];
    const size_t width = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
    if (width == 0 || at + width > length) return -1;
    for (size_t i = 1; i < width; ++i)
      if ((bytes[at + i] & 0xc0) != 0x80) return -1;
    at += width;
  }
  return count;
}

std::string checkRule(const FieldRule& rule, const rapidjson::Value& value) {
  const std::string field = std::string("\"") + rule.name + "\"";
  if (rule.kind == Kind::kText) {
    if (!value.IsString()) return field + " is no text";
    if (value.GetStringLength() > StoredValues::kMaxIdBytes) return field + " is too long";
    return std::string();
  }
  if (!value.IsInt64() || value.GetInt64() < rule.min || value.GetInt64() > rule.max)
    return field + " must be a whole number from " + std::to_string(rule.min) + " to " + std::to_string(rule.max);
  return std::string();
}

// Every member is looked at, so a name given twice is checked twice (the game keeps the last).
std::string checkNames(const rapidjson::Value& record, const NameRule* names, size_t count) {
  for (const auto& member : record.GetObject()) {
    const std::string key(member.name.GetString(), member.name.GetStringLength());
    for (size_t i = 0; i < count; ++i) {
      if (key != names[i].name) continue;
      std::string problem = StoredValues::checkName(names[i].name, member.value, names[i].maxCharacters);
      if (!problem.empty()) return problem;
    }
  }
  return std::string();
}

}  // namespace

std::string StoredValues::checkSlot(const rapidjson::Value& slot) {
  if (!slot.IsObject()) return "a slot is no object";
  for (const auto& member : slot.GetObject()) {
    const std::string key(member.name.GetString(), member.name.GetStringLength());
    for (const FieldRule& rule : kSlotRules) {
      if (key != rule.name) continue;
      std::string problem = checkRule(rule, member.value);
      if (!problem.empty()) return "a slot's " + problem;
    }
  }
  return checkNames(slot, kSlotNames, sizeof kSlotNames / sizeof kSlotNames[0]);
}

std::string StoredValues::checkUser(const rapidjson::Value& user) {
  if (!user.IsObject()) return "the user record is no object";
  return checkNames(user, kUserNames, sizeof kUserNames / sizeof kUserNames[0]);
}

std::string StoredValues::checkMessage(const rapidjson::Value& text) {
  if (!text.IsString()) return "\"message\" is no text";
  if (text.GetStringLength() == 0) return "\"message\" is empty";
  if (text.GetStringLength() > kMaxMessageBytes)
    return "\"message\" is longer than " + std::to_string(kMaxMessageBytes) + " bytes";
  if (characters(text) < 0) return "\"message\" is no UTF-8 text";
  return std::string();
}

std::string StoredValues::checkName(const char* field, const rapidjson::Value& text, size_t maxCharacters) {
  const std::string name = std::string("\"") + field + "\"";
  if (!text.IsString()) return name + " is no text";
  const int64_t count = characters(text);
  if (count < 0) return name + " is no UTF-8 text";
  if (count > static_cast<int64_t>(maxCharacters))
    return name + " is longer than " + std::to_string(maxCharacters) + " characters";
  return std::string();
}

}  // namespace devserver
