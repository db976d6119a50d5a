// Filling localised templates: every placeholder takes a text, and no template can read past them.
#include <gtest/gtest.h>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"

namespace {

// Runs a table of templates through formatText and compares the whole result. Arguments go in as
// texts whatever the conversion letter, so the width in %3d adds no padding: "May" and "4" join as
// "May4". A placeholder with no argument left stays as written, and a placeholder inside an
// argument is not filled in turn.
TEST(KWLocaleFormat, FillsPlaceholdersWithTexts) {
  const struct {
    const char* format;
    std::vector<std::string> args;
    const char* result;
  } cases[] = {
      {"Unlock at level %d", {"10"}, "Unlock at level 10"},
      {"Not enough %s!", {"Coins"}, "Not enough Coins!"},
      {"%s %s%3d, %d", {"Mon", "May", "4", "2024"}, "Mon May4, 2024"},
      {"%2$s before %1$s", {"one", "two"}, "two before one"},
      {"100%% sure", {}, "100% sure"},
      {"50% off", {}, "50% off"},
      {"50% off %s", {"today"}, "50% off today"},
      {"trailing %", {}, "trailing %"},
      {"%s and %s", {"only"}, "only and %s"},
      {"%n%x%p", {}, "%n%x%p"},
      {"%ld %lld %.2f %@", {"a", "b", "c", "d"}, "a b c d"},
      {"%0$s", {"x"}, "%0$s"},
      {"%s", {"%s %d %n"}, "%s %d %n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(KWLocaleManager::formatText(c.format, c.args), c.result);
  }
}

}  // namespace
