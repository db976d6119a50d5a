// What the server shares with the client, read from the client's own settings file (the desktop
// host's JSON document, whose "gameConfigurations" is the build configuration): the request salt,
// the social-server key, the game code, and the URL paths under which each server answers.
#pragma once

#include <string>

namespace devserver {

struct ServerSettings {
  std::string requestSalt;  // "request_salt": request checksums and response hashes
  std::string socialKey;    // "social_server_key": the social server's checksum key
  std::string gameCode;     // "game_code": every signed request must name it
  // Paths of the servers on this port, each starting and ending with "/".
  std::string gamePrefix = "/";
  std::string logPrefix = "/log/";
  std::string socialPrefix = "/social/";
  std::string storagePrefix = "/storage/";  // store archives: storage prefix + "stores/"

  // False with a reason when the file cannot be read, is not a settings document, or lacks the
  // salt or the game code.
  static bool loadFile(const std::string& path, ServerSettings* settings, std::string* error);
  static bool loadText(const std::string& text, const std::string& baseFolder, ServerSettings* settings,
                       std::string* error);

  // The path of a server URL ("http://127.0.0.1:8480/log/" gives "/log/"); empty when the URL
  // is not an http(s) URL ending in "/".
  static std::string pathOfUrl(const std::string& url);
};

}  // namespace devserver
