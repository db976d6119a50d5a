// The decoded parameters of a request's query ("seeker_id", cursors, time stamps), as the routes
// read them: the first value of a name, as text or as a checked integer.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace devserver {

class QueryParameters {
 public:
  void add(const std::string& name, const std::string& value) { values_.emplace(name, value); }
  bool has(const std::string& name) const { return values_.count(name) > 0; }
  // The first value of the name, or empty.
  std::string text(const std::string& name) const;
  // The first value as a 64-bit integer; fallback when the name is absent, false when the value
  // is not a decimal integer that fits.
  bool number(const std::string& name, int64_t fallback, int64_t* value) const;

 private:
  std::multimap<std::string, std::string> values_;
};

}  // namespace devserver
