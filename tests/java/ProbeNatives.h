// Exported native methods of the test-only class "test/Probe", standing in for the network
// callbacks so that tests see what the Java side delivers and on which thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace probe {

extern const char* const kClass;  // "test/Probe"

struct Delivery {
  std::string method;
  int32_t id = 0;
  int32_t code = 0;
  std::string data;                     // fetched bytes
  std::optional<std::string> hash;      // null when the Java side passed null
  int64_t a = 0, b = 0;
  int32_t n = 0;
  std::thread::id thread;
  size_t refsDuringCall = 0;
};

std::vector<Delivery> deliveries();
void clear();

}  // namespace probe
