// Reads build configurations from texts for tests and swaps the shared one.
#include "GameConfigFixture.h"

#include <gtest/gtest.h>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "platform/java/JavaSide.h"

const char kTestRequestSalt[] = "t3st-s4lt-0123456789abcde";

namespace {

// Reaches the protected slot of the shared configuration.
class SharedGameConfigSlot : public VGGameConfig {
 public:
  static void replace(VGGameConfig* config) {
    if (instance_) instance_->release();
    instance_ = config;
  }
};

// The configuration reads its document from the scripted Java side, as at start.
VGGameConfig* readConfig(const std::string& text) {
  javaside::JavaSide& java = javaside::JavaSide::instance();
  EXPECT_EQ(java.mode(), javaside::JavaSide::Mode::kScripted) << "install the scripted Java side first";
  java.script().setReturn(javaside::kUtilHelper, "getGameConfigurations", text);
  return new VGGameConfig();
}

}  // namespace

ConfigFromText::ConfigFromText(const std::string& text) : config_(readConfig(text)) {}

ConfigFromText::~ConfigFromText() { config_->release(); }

void installSharedGameConfig(const std::string& text) { SharedGameConfigSlot::replace(readConfig(text)); }

std::string withKey(const std::string& document, const char* key, const char* value) {
  KWMap* map = KWJsonUtil::createKWMapFromString(document);
  if (!map) map = new KWMap();
  if (!value) {
    map->deleteValueForKey(key);
  } else {
    KWMap* holder = KWJsonUtil::createKWMapFromString(std::string("{\"v\":") + value + "}");
    if (holder) map->setKeyValue(key, holder->getValueForKey("v"));
    if (holder) holder->release();
  }
  std::string text = KWJsonUtil::getStringFromMap(map);
  map->release();
  return text;
}
