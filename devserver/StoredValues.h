// The types and ranges of the values the server stores for the client to read back: each field
// as the game holds it (a 32-bit "long", a 16-bit count, the lengths its popups take), so a value
// the game could not hold is refused instead of stored. A NUL in a text is kept as any other
// character.
#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace devserver {

class StoredValues {
 public:
  // A player message: the composer takes about 150 bytes typed, more when pasted.
  static constexpr size_t kMaxMessageBytes = 1024;
  // A farm's name: the name box takes 20 characters.
  static constexpr size_t kMaxNameCharacters = 20;
  // A player's name from its social account.
  static constexpr size_t kMaxAccountNameCharacters = 64;
  // Ids and other short texts of a record.
  static constexpr size_t kMaxIdBytes = 128;

  // Empty when the stall slot's fields have the game's types and ranges, else what is wrong.
  static std::string checkSlot(const rapidjson::Value& slot);
  // The same for the names of a user record ("user" section).
  static std::string checkUser(const rapidjson::Value& user);
  // A message text: 1 to kMaxMessageBytes bytes of UTF-8.
  static std::string checkMessage(const rapidjson::Value& text);
  // A name: at most that many characters of UTF-8.
  static std::string checkName(const char* field, const rapidjson::Value& text, size_t maxCharacters);
};

}  // namespace devserver
