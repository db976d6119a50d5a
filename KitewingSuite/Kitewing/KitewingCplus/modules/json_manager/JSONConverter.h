// The engine package's dictionary-to-JSON converter: JSON text to engine dictionaries and back.
// Reading goes through KWJsonUtil (its number rules, depth limit and dropped nulls); strings
// become engine strings, booleans engine booleans, whole numbers engine integers (engine
// doubles beyond the int range), other numbers engine doubles, arrays engine arrays and objects
// engine dictionaries. Writing keeps the dictionary's insertion order of keys.
#pragma once

#include <string>

namespace engine {
class Dictionary;
}

class JSONConverter {
 public:
  JSONConverter() = delete;

  // A new dictionary (the caller releases it) of the members of the top-level object; null for
  // empty, unparsable or non-object text.
  static engine::Dictionary* dictionaryFrom(const char* json);
  // Compact JSON of the dictionary; "{}" for null. Values other than engine strings, numbers,
  // booleans, arrays and dictionaries are written as null.
  static std::string strFrom(const engine::Dictionary* dictionary);
};
