// The desktop's device facts and build configuration, read from a JSON settings file.
//
// The file is a JSON object; every key is optional and falls back to a desktop default:
//   "udid", "osVersion", "deviceName", "androidId", "macAddress", "networkName", "appVersionName",
//   "buildNumber", "appStoreHttpLink" (texts); "appVersion", "screenSizeInches",
//   "screenWidth", "screenHeight" (numbers, the web view's screen in pixels);
//   "devicePlatform" (integer); "gameConfigurations" (the build configuration: a JSON object, or
//   its text); "gameConfigurationsFile" (a file holding it, relative to the settings file);
//   "externalWritablePath" (the writable folder tree) and "assetsPath" (the app package's assets),
//   both relative to the settings file when not absolute; "socialLogin" (the account the desktop
//   social login answers with: a JSON object as the native side reads it, or absent to refuse);
//   "rewardedVideoAvailable" and "rewardedVideoOutcome" (the desktop rewarded video, HayzapAds.h).
// Any other object value is kept as its JSON text.
// JavaSide::installDesktop loads the file named by the environment variable FARM_DEVICE_SETTINGS
// unless one was loaded already.
#pragma once

#include <map>
#include <mutex>
#include <string>

namespace javaside {

class DeviceSettings {
 public:
  static constexpr const char* kEnvironmentVariable = "FARM_DEVICE_SETTINGS";

  DeviceSettings();

  // False, with the earlier settings kept, when the file cannot be read or is not a JSON object.
  bool loadFile(const std::string& path);
  bool loadText(const std::string& json, const std::string& baseFolder = "");
  bool loaded() const;
  void reset();  // desktop defaults only

  void set(const std::string& key, const std::string& value);
  void set(const std::string& key, double value);

  std::string text(const std::string& key) const;
  double number(const std::string& key) const;
  std::string gameConfigurations() const;
  std::string externalWritablePath() const;  // absolute, ends with "/"
  std::string assetsPath() const;            // absolute, ends with "/"

 private:
  std::string folderSetting(const std::string& key) const;

  mutable std::mutex mutex_;
  std::map<std::string, std::string> texts_;
  std::map<std::string, double> numbers_;
  std::string baseFolder_;
  bool loaded_ = false;
};

}  // namespace javaside
