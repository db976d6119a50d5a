// The models' JSON member writer.
#include "Classes/Backend/Models/TKModelJson.h"

// Builds a JSON object in a string buffer through chained calls. The writer keeps using m_buffer,
// so the buffer must be declared before it. Members may be added until close ends the object, and
// openText can be taken before that.
TKModelJson::TKModelJson() : m_writer(m_buffer) { m_writer.StartObject(); }

TKModelJson& TKModelJson::integer(const char* key, int32_t value) {
  m_writer.Key(key);
  m_writer.Int(value);
  return *this;
}

TKModelJson& TKModelJson::unsignedInteger(const char* key, uint32_t value) {
  m_writer.Key(key);
  m_writer.Uint(value);
  return *this;
}

TKModelJson& TKModelJson::text(const char* key, const std::string& value) {
  m_writer.Key(key);
  // The length is passed along, so a null character inside the text does not cut it short.
  m_writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
  return *this;
}

std::string TKModelJson::close() {
  m_writer.EndObject();
  return openText();
}

std::string TKModelJson::openText() const { return std::string(m_buffer.GetString(), m_buffer.GetSize()); }
