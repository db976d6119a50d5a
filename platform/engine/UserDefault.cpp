// The engine's settings file, an XML list of key and value elements read and written through
// pugixml.
#include "platform/engine/UserDefault.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {
// Keeps all settings as text in a sorted map that is filled from the XML file once, when the
// single instance is created. Typed getters parse the text on each read, and typed setters format
// it and go through set(), which rewrites the whole file. Reads therefore never touch the disk,
// while each set costs a full write.
UserDefault* g_defaults = nullptr;
}

UserDefault* UserDefault::getInstance() {
  if (!g_defaults) g_defaults = new UserDefault();
  return g_defaults;
}

void UserDefault::destroyInstance() {
  delete g_defaults;
  // Cleared so that the next getInstance() builds a new instance and reads the file again.
  g_defaults = nullptr;
}

UserDefault::UserDefault() { load(); }

std::string UserDefault::getFilePath() const { return FileUtils::getInstance()->getWritablePath() + kFileName; }

void UserDefault::load() {
  pugi::xml_document doc;
  std::string path = getFilePath();
  pugi::xml_parse_result result = doc.load_file(path.c_str());
  if (!result) {
    // A missing file is normal before the first write and stays silent; other failures are logged.
    // Either way the map stays empty and getters give their defaults.
    if (result.status != pugi::status_file_not_found) log("UserDefault: cannot read %s: %s", path.c_str(), result.description());
    return;
  }
  // Without the root element pugixml yields null nodes and the loop does nothing. Of entries with
  // the same key, the last wins.
  for (pugi::xml_node entry : doc.child("userDefaults").children("entry")) {
    values_[entry.attribute("key").value()] = entry.text().get();
  }
}

bool UserDefault::flush() {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("userDefaults");
  for (const auto& kv : values_) {
    pugi::xml_node entry = root.append_child("entry");
    entry.append_attribute("key") = kv.first.c_str();
    entry.text() = kv.second.c_str();
  }
  // Written beside the file and renamed over it, so a write cut short leaves the last one whole.
  const std::string path = getFilePath();
  const std::string temp = path + ".tmp";
  if (!doc.save_file(temp.c_str()) || std::rename(temp.c_str(), path.c_str()) != 0) {
    log("UserDefault: cannot write %s", path.c_str());
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

// The pointer refers into the map, so it must not be kept past a removal of that key.
const std::string* UserDefault::find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void UserDefault::set(const std::string& key, const std::string& value) {
  values_[key] = value;
  // The result is not passed on: after a failed write the new value still holds in memory, and
  // only the log tells.
  flush();
}

void UserDefault::removeKey(const std::string& key) {
  // An unknown key causes no write.
  if (values_.erase(key)) flush();
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
  const std::string* v = find(key);
  // Exact match with what setBoolForKey() writes; other stored text, such as "1", reads as false,
  // not as the default.
  return v ? *v == "true" : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
  const std::string* v = find(key);
  // The default covers only a missing key; text that does not begin with a number gives 0. The
  // float and double getters behave alike.
  return v ? std::atoi(v->c_str()) : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
  const std::string* v = find(key);
  return v ? std::strtof(v->c_str(), nullptr) : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
  const std::string* v = find(key);
  return v ? std::strtod(v->c_str(), nullptr) : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
  const std::string* v = find(key);
  return v ? *v : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, value ? "true" : "false"); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, std::to_string(value)); }

void UserDefault::setFloatForKey(const std::string& key, float value) {
  char buffer[32];
  // Nine significant digits bring a float back unchanged through text: 0.1f is stored as
  // 0.100000001.
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  set(key, buffer);
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
  char buffer[32];
  // A double needs 17 digits for the same round trip. The longest finite result, with sign and
  // three-digit exponent, takes 24 characters, so the buffer suffices.
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  set(key, buffer);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, value); }

}  // namespace engine
