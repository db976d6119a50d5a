// The counts and rewards of a server record, read into their fields in turn. A missing or
// negative one fails the read, keeping those read before it: rewards are paid out as they read.
#pragma once

#include <cstdint>
#include <initializer_list>

class KWMap;

class TKModelCounts {
 public:
  struct Field {
    const char* key;
    int32_t* field;
  };

  static bool read(KWMap* map, std::initializer_list<Field> fields);
};
