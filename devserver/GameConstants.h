// The game constants of the configuration reply ("CustomConfig"): one JSON object read from a
// document of its own (the catalogue folder's "config.json" unless the server is given another),
// so each feature adds its keys there and a test can hand the server constants of its own.
#pragma once

#include <rapidjson/document.h>

#include <string>

namespace devserver {

class GameConstants {
 public:
  static constexpr const char* kFileName = "config.json";

  // False with a reason when the file cannot be read or is not one JSON object.
  bool loadFile(const std::string& path, std::string* error);
  bool loadText(const std::string& text, std::string* error);

  const rapidjson::Value& object() const { return document_; }

 private:
  rapidjson::Document document_{rapidjson::kObjectType};
};

}  // namespace devserver
