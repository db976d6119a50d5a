// The engine's own store of settings: typed values by key, kept in a file of its own under the
// writable path ("engine_user_defaults.xml") and written on every change.
#pragma once

#include <map>
#include <string>

namespace engine {

class UserDefault {
 public:
  static constexpr const char* kFileName = "engine_user_defaults.xml";

  static UserDefault* getInstance();
  static void destroyInstance();

  bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
  int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
  float getFloatForKey(const std::string& key, float defaultValue = 0) const;
  double getDoubleForKey(const std::string& key, double defaultValue = 0) const;
  std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setFloatForKey(const std::string& key, float value);
  void setDoubleForKey(const std::string& key, double value);
  void setStringForKey(const std::string& key, const std::string& value);
  bool hasKey(const std::string& key) const { return values_.count(key) > 0; }
  void removeKey(const std::string& key);

  // Writes the file; false when it cannot be written.
  bool flush();
  std::string getFilePath() const;

 private:
  UserDefault();
  void load();
  void set(const std::string& key, const std::string& value);
  const std::string* find(const std::string& key) const;

  std::map<std::string, std::string> values_;
};

}  // namespace engine
