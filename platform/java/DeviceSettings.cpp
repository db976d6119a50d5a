// Loading of the desktop settings file, with the defaults as a table.
#include "platform/java/DeviceSettings.h"

#include "platform/os/os.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace javaside {
namespace {

// Keeps the desktop's device facts in two maps, one of texts and one of numbers, seeded from
// default tables and overlaid by a JSON file. loadFile reads the file and passes its text and
// folder to loadText, which does its parsing and file reading before it touches the maps, so a
// failed load changes nothing. Readers and writers share one mutex. Folder settings are resolved
// when they are read, against the folder remembered from the last successful load.
struct TextDefault {
  const char* key;
  const char* value;
};
const TextDefault kTextDefaults[] = {
    {"udid", "desktop-udid-0001"},
    {"osVersion", "desktop"},
    {"deviceName", "Desktop"},
    {"androidId", "desktop-android-id"},
    {"macAddress", "02:00:00:00:00:00"},
    {"networkName", "WIFI"},
    {"appVersionName", "1.0"},
    {"buildNumber", "1"},
    {"appStoreHttpLink", "https://play.google.com/store"},
    {"gameConfigurations", "{}"},
    {"externalWritablePath", "farm-data"},
    {"assetsPath", "Resources"},
};

// A key without an entry here or in the file, such as "rewardedVideoAvailable", reads as 0 from
// number().
struct NumberDefault {
  const char* key;
  double value;
};
const NumberDefault kNumberDefaults[] = {
    {"appVersion", 1.0},
    {"devicePlatform", 1},
    {"screenSizeInches", 10.0},
    {"screenWidth", 960.0},
    {"screenHeight", 640.0},
};

bool readWholeFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return true;
}

std::string jsonText(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

std::string withSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

}  // namespace

DeviceSettings::DeviceSettings() { reset(); }

void DeviceSettings::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  texts_.clear();
  numbers_.clear();
  for (const auto& d : kTextDefaults) texts_[d.key] = d.value;
  for (const auto& d : kNumberDefaults) numbers_[d.key] = d.value;
  baseFolder_.clear();
  loaded_ = false;
}

bool DeviceSettings::loadFile(const std::string& path) {
  std::string text;
  if (!readWholeFile(path, text)) {
    os::logPrint(os::kLogError, "javaside", "cannot read the settings file %s", path.c_str());
    return false;
  }
  // Made absolute now, so a later change of working directory cannot move the settings' relative
  // paths: "conf/device.json" loaded from /home/app gives /home/app/conf.
  std::string folder = std::filesystem::absolute(path).parent_path().string();
  if (!loadText(text, folder)) {
    os::logPrint(os::kLogError, "javaside", "the settings file %s is not a JSON object", path.c_str());
    return false;
  }
  return true;
}

bool DeviceSettings::loadText(const std::string& json, const std::string& baseFolder) {
  rapidjson::Document doc;
  doc.Parse(json.c_str(), json.size());
  if (doc.HasParseError() || !doc.IsObject()) return false;
  std::string configurations;
  bool haveConfigurations = false;
  if (doc.HasMember("gameConfigurationsFile") && doc["gameConfigurationsFile"].IsString()) {
    std::filesystem::path file = doc["gameConfigurationsFile"].GetString();
    if (file.is_relative() && !baseFolder.empty()) file = std::filesystem::path(baseFolder) / file;
    if (!readWholeFile(file.string(), configurations)) {
      os::logPrint(os::kLogError, "javaside", "cannot read the build configuration %s", file.c_str());
      return false;
    }
    haveConfigurations = true;
  }
  // Taken only after the last step that can fail. The loop overlays the maps without clearing
  // them, so a key absent from this document keeps its earlier value, not its default.
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
    const std::string key = it->name.GetString();
    const rapidjson::Value& value = it->value;
    if (key == "gameConfigurations") {
      texts_[key] = value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : jsonText(value);
    } else if (value.IsString()) {
      texts_[key] = std::string(value.GetString(), value.GetStringLength());
    } else if (value.IsNumber()) {
      numbers_[key] = value.GetDouble();
    } else if (value.IsObject()) {
      texts_[key] = jsonText(value);
    }
  }
  // Stored after the loop so that the separate file wins over an inline "gameConfigurations" in
  // the same document.
  if (haveConfigurations) texts_["gameConfigurations"] = configurations;
  baseFolder_ = baseFolder;
  loaded_ = true;
  return true;
}

bool DeviceSettings::loaded() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return loaded_;
}

void DeviceSettings::set(const std::string& key, const std::string& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  texts_[key] = value;
}

void DeviceSettings::set(const std::string& key, double value) {
  std::lock_guard<std::mutex> lock(mutex_);
  numbers_[key] = value;
}

std::string DeviceSettings::text(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = texts_.find(key);
  return it == texts_.end() ? std::string() : it->second;
}

double DeviceSettings::number(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = numbers_.find(key);
  return it == numbers_.end() ? 0.0 : it->second;
}

std::string DeviceSettings::gameConfigurations() const { return text("gameConfigurations"); }

std::string DeviceSettings::folderSetting(const std::string& key) const {
  // text() locks the mutex itself and std::mutex is not recursive, so this must stay outside the
  // locked block below.
  std::filesystem::path path = text(key);
  std::string base;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    base = baseFolder_;
  }
  // With base /opt/game, "farm-data" becomes /opt/game/farm-data/. The normalising works on the
  // text alone, so the folder need not exist yet.
  if (path.is_relative()) path = (base.empty() ? std::filesystem::current_path() : std::filesystem::path(base)) / path;
  return withSlash(path.lexically_normal().string());
}

std::string DeviceSettings::externalWritablePath() const { return folderSetting("externalWritablePath"); }

std::string DeviceSettings::assetsPath() const { return folderSetting("assetsPath"); }

}  // namespace javaside
