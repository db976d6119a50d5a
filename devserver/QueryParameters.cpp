// Query parameter reads.
#include "QueryParameters.h"

#include <cerrno>
#include <cstdlib>

namespace devserver {

// Looks a parameter up by name and gives it as text or as a strictly checked integer; an absent
// name is no error in either read.
std::string QueryParameters::text(const std::string& name) const {
  auto it = values_.find(name);
  return it == values_.end() ? std::string() : it->second;
}

bool QueryParameters::number(const std::string& name, int64_t fallback, int64_t* value) const {
  auto it = values_.find(name);
  if (it == values_.end()) {
    *value = fallback;
    return true;
  }
  const std::string& text = it->second;
  const size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
  // Turns away "", "-", "+5" and " 5"; strtoll alone would accept the last two.
  if (text.size() == digits || text.find_first_not_of("0123456789", digits) != std::string::npos) return false;
  // strtoll leaves errno alone on success, so an ERANGE from an earlier call would make a good
  // number fail.
  errno = 0;
  const long long parsed = std::strtoll(text.c_str(), nullptr, 10);
  if (errno == ERANGE) return false;
  *value = parsed;
  return true;
}

}  // namespace devserver
