// KWAmazonWrapper: the Amazon GameCircle calls of builds for the Amazon store, carried out by the
// Java Amazon helper.
#pragma once

#include <string>

class KWAmazonWrapper {
 public:
  static void loadFromAmazon(const std::string& key);
  static void posttoAmazon(const std::string& first, const std::string& second);
  static void showAchivement();
  // percent passes as general-notation text, so 100 and 37 rather than 100.0.
  static void incrementAchievement(const std::string& achievementId, float percent);
};
