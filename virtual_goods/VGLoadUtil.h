// Static forwarders to the start-up loader's shared state: the social user and the language.
#pragma once

#include <string>

class SLCUser;

class VGLoadUtil {
 public:
  // The logged-in user, or null before the login.
  static SLCUser* getSocialUser();
  // The current language suffix ("_fr"), empty for English.
  static std::string getCurrLanguageCode();
  static int getLangugeCodeNum();
  // The name followed by the current language suffix: "_name" becomes "_name_fr" in French.
  static std::string getLocalName(const std::string& name);
  // False only for Arabic.
  static bool isUILeftAligned();
};
