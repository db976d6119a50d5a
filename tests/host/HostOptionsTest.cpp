// The host's clock options: a shared clock file only with fast mode, whose manual clock can
// follow it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostOptions.h"

namespace {

bool parse(std::vector<std::string> words, HostOptions* options) {
  std::vector<char*> argv = {const_cast<char*>("farmhost")};
  for (std::string& word : words) argv.push_back(word.data());
  return options->parse(static_cast<int>(argv.size()), argv.data());
}

TEST(HostOptionsTest, AClockFileIsTakenOnlyInFastMode) {
  const struct {
    std::vector<std::string> words;
    bool parsed;
    const char* clock;
  } cases[] = {
      {{"--fast", "--clock", "run/clock"}, true, "run/clock"},
      {{"--clock", "run/clock", "--fast", "--seconds", "5"}, true, "run/clock"},
      {{"--fast"}, true, ""},
      {{"--clock", "run/clock"}, false, ""},  // the real clock cannot follow a file
      {{"--fast", "--clock"}, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    HostOptions options;
    EXPECT_EQ(parse(c.words, &options), c.parsed);
    if (c.parsed) {
      EXPECT_EQ(options.clock, c.clock);
    }
  }
}

}  // namespace
