// Reading the shared settings from the client's settings document.
#include "ServerSettings.h"

#include "FileText.h"

#include <rapidjson/document.h>

#include <fstream>
#include <sstream>

namespace devserver {
namespace {

// Loads a settings document and fills a ServerSettings from the build configuration that the
// document holds as an object, as text or by file name. loadFile reads the file and hands its text
// and folder to loadText, which gets the configuration through buildConfiguration and picks out
// the members. The values gather in a copy that is assigned to the caller's settings at the end,
// so a failed load leaves those as they were. A missing member and one that is not a string both
// read as empty text, which is refused for the salt and the game code.
std::string stringMember(const rapidjson::Value& object, const char* key) {
  auto it = object.FindMember(key);
  return it != object.MemberEnd() && it->value.IsString() ? std::string(it->value.GetString()) : std::string();
}

// The build configuration: an object, its JSON text, or a file named beside the settings.
bool buildConfiguration(const rapidjson::Document& settings, const std::string& baseFolder,
                        rapidjson::Document* configuration, std::string* error) {
  std::string text;
  auto inline_ = settings.FindMember("gameConfigurations");
  if (inline_ != settings.MemberEnd() && inline_->value.IsObject()) {
    configuration->CopyFrom(inline_->value, configuration->GetAllocator());
    return true;
  }
  if (inline_ != settings.MemberEnd() && inline_->value.IsString()) {
    text = inline_->value.GetString();
  } else {
    std::string file = stringMember(settings, "gameConfigurationsFile");
    if (file.empty()) {
      *error = "the settings hold no gameConfigurations";
      return false;
    }
    // A relative name is taken from the settings' folder: "build.json" with the folder "conf/"
    // opens "conf/build.json". With an empty folder it stays relative to the working directory.
    if (file[0] != '/') file = baseFolder + file;
    if (!readWholeFile(file, &text)) {
      *error = "cannot read the build configuration " + file;
      return false;
    }
  }
  configuration->Parse(text.c_str(), text.size());
  if (configuration->HasParseError() || !configuration->IsObject()) {
    *error = "the build configuration is not a JSON object";
    return false;
  }
  return true;
}

// A URL that pathOfUrl turns down leaves the prefix as it was, for example the default "/log/".
void takePrefix(const rapidjson::Value& configuration, const char* key, std::string* prefix) {
  std::string path = ServerSettings::pathOfUrl(stringMember(configuration, key));
  if (!path.empty()) *prefix = path;
}

}  // namespace

std::string ServerSettings::pathOfUrl(const std::string& url) {
  size_t scheme = url.find("://");
  if (scheme == std::string::npos) return std::string();
  std::string protocol = url.substr(0, scheme);
  if (protocol != "http" && protocol != "https") return std::string();
  size_t slash = url.find('/', scheme + 3);
  if (slash == std::string::npos || url.back() != '/') return std::string();
  std::string path = url.substr(slash);
  if (path.find_first_of("?#") != std::string::npos) return std::string();
  return path;
}

bool ServerSettings::loadFile(const std::string& path, ServerSettings* settings, std::string* error) {
  std::string text;
  if (!readWholeFile(path, &text)) {
    *error = "cannot read the settings file " + path;
    return false;
  }
  size_t slash = path.rfind('/');
  // The folder keeps its slash, as buildConfiguration joins it to a file name without adding one.
  return loadText(text, slash == std::string::npos ? std::string() : path.substr(0, slash + 1), settings, error);
}

bool ServerSettings::loadText(const std::string& text, const std::string& baseFolder, ServerSettings* settings,
                              std::string* error) {
  rapidjson::Document document;
  document.Parse(text.c_str(), text.size());
  if (document.HasParseError() || !document.IsObject()) {
    *error = "the settings are not a JSON object";
    return false;
  }
  rapidjson::Document configuration;
  if (!buildConfiguration(document, baseFolder, &configuration, error)) return false;

  // Starting from the caller's values keeps storagePrefix, which no member of the configuration
  // sets.
  ServerSettings read = *settings;
  read.requestSalt = stringMember(configuration, "request_salt");
  read.socialKey = stringMember(configuration, "social_server_key");
  read.gameCode = stringMember(configuration, "game_code");
  takePrefix(configuration, "game_server_url", &read.gamePrefix);
  takePrefix(configuration, "game_log_server_url", &read.logPrefix);
  takePrefix(configuration, "social_server_url", &read.socialPrefix);
  if (read.requestSalt.empty()) {
    *error = "the build configuration has no request_salt";
    return false;
  }
  if (read.gameCode.empty()) {
    *error = "the build configuration has no game_code";
    return false;
  }
  *settings = read;
  return true;
}

}  // namespace devserver
