// A model's JSON save form, written member by member through the JSON writer (so that no text
// can break the document): one call per key and value, then the object's end.
#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>

class TKModelJson {
 public:
  // Opens the object.
  TKModelJson();

  TKModelJson& integer(const char* key, int32_t value);
  TKModelJson& unsignedInteger(const char* key, uint32_t value);
  TKModelJson& text(const char* key, const std::string& value);

  // Ends the object and gives its text.
  std::string close();
  // The text so far, the object left open for members written after it.
  std::string openText() const;

 private:
  rapidjson::StringBuffer m_buffer;
  rapidjson::Writer<rapidjson::StringBuffer> m_writer;
};
