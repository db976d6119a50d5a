// JSON texts of the server: parsing that refuses invalid UTF-8 and deep nesting (so nothing the
// server stores can overflow a recursive writer), and compact writing.
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>

namespace devserver {

class JsonText {
 public:
  static constexpr int kMaxDepth = 64;

  // False when the text is not one JSON value or nests deeper than kMaxDepth.
  static bool parse(const std::string& text, rapidjson::Document* document);
  // A record this server stored itself: written by write() from a text parse() accepted, so its
  // encoding and depth are known good; only its syntax is checked again.
  static bool parseStored(const char* text, size_t length, rapidjson::Document* document);
  // Whether the text is one JSON value nesting no deeper than kMaxDepth (syntax only, as
  // parseStored checks it), building nothing: a stored record passes it before it is written
  // into a reply as it is.
  static bool isOneValue(std::string_view text);
  static std::string write(const rapidjson::Value& value);
  // A string value's text (a member's name, say), NULs included.
  static std::string textOf(const rapidjson::Value& string) {
    return std::string(string.GetString(), string.GetStringLength());
  }
  // Nesting depth without recursion: 1 for a scalar, one more per array or object level.
  static int depth(const rapidjson::Value& value);
  // The member's text, or fallback when it is missing or not a string.
  static std::string stringMember(const rapidjson::Value& object, const char* key,
                                  const std::string& fallback = std::string());
};

}  // namespace devserver
