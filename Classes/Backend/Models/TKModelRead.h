// The checked reads of a server record that several models share: texts a record cannot do
// without, and counts and rewards that may not be negative.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

class KWMap;

class TKModelRead {
 public:
  struct Count {
    const char* key;
    int32_t* field;
  };

  // Reads the key's text into field; false when it is missing or empty.
  static bool requiredText(KWMap* map, const char* key, std::string& field);
  // Reads each count into its field in turn. A missing or negative one fails the read, keeping
  // those read before it: rewards are paid out as they read.
  static bool counts(KWMap* map, std::initializer_list<Count> counts);
};
