// Catalogue lookups and resource paths, product lists, level bands, screen scaling, language
// codes, text and number helpers, time and date texts, and uniform random draws.
#include "TKUtil.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <cstdlib>
#include <iterator>
#include <map>
#include <vector>

#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "Classes/Common/TKItemKeys.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "services/social/SLCUser.h"
#include "TKObjectTypes.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Catalogue/Configuration/TKVGInAppItem.h"
#include "Classes/Catalogue/FarmObjects/TKVGProduct.h"
#include "virtual_goods/catalogue/VGBuyBucket.h"
#include "virtual_goods/catalogue/VGSellBucket.h"
#include "virtual_goods/catalogue/VGCategory.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"
#include "virtual_goods/VGUtil.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Node.h"
#include "platform/engine/ShaderCache.h"
#include "platform/engine/ShaderProgram.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TMXLayer.h"
#include "platform/os/os.h"

namespace {

// Set once at launch by calculateScalingFactors.
float sScaleX = 1.0f;
float sScaleY = 1.0f;
float sScale = 1.0f;

const char* const kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct LevelBand {
  int upTo;  // highest level of the band
  const char* suffix;
};

const LevelBand kOrderBands[] = {{16, "_1.json"}, {24, "_2.json"}, {30, "_3.json"}, {36, "_4.json"}, {42, "_5.json"}};
const LevelBand kVisitorBands[] = {
    {35, "_1.json"}, {50, "_2.json"}, {65, "_3.json"}, {80, "_4.json"}, {95, "_5.json"}, {INT32_MAX, "_6.json"}};

struct TutorialEvent {
  int step;
  const char* eventId;
};

const TutorialEvent kTutorialEvents[] = {
    {1, "V120_HARVESTANIM"},     {2, "V120_HARVEST6WHEAT"},   {3, "V120_SEEDANIM"},
    {4, "V120_SEED6WHEAT"},      {5, "V120_NPCSEED"},         {6, "V120_CROPMULTIANIM"},
    {7, "V120_NPCCHICKEN"},      {8, "V120_HOWTOBUYANIM"},    {9, "V120_BUY3CHICKEN"},
    {10, "V120_FEEDANIM"},       {11, "V120_FEED3CHICKEN"},   {12, "V120_SPEEDUP3CHICKEN"},
    {13, "V120_COLLECTEGGANIM"}, {14, "V120_COLLECT3EGG"},    {15, "V120_NPCBREAD"},
    {18, "V120_BREADOVENANIM"},  {19, "V120_BREADOVENREADY"}, {20, "V120_BREADPRODQUEUE"},
    {21, "V120_SPEEDUPBREAD"},   {22, "V120_TRUCKARRIVE"},    {23, "V120_NPCTRUCKORDER1"},
    {24, "V120_NPCTRUCKORDER2"}, {25, "V120_ORDERBOARD1"},    {26, "V120_NPCTRUCKWENT"},
    {28, "V120_COLLECTTRUCK"},   {45, "V120_INFORBARSHOWN"},
};

struct DeviceLanguage {
  const char* device;
  kVGLangugaeCode game;
};

// Every language not listed (Dutch included) plays in English.
const DeviceLanguage kDeviceLanguages[] = {
    {"zh_CN", kVGLangugaeCodeChineseSimplified},
    {"zh_TW", kVGLangugaeCodeChinese},
    {"fr", kVGLangugaeCodeFrench},
    {"it", kVGLangugaeCodeItalian},
    {"de", kVGLangugaeCodeGerman},
    {"es", kVGLangugaeCodeSpanish},
    {"ru", kVGLangugaeCodeRussian},
    {"ko", kVGLangugaeCodeKorean},
    {"ja", kVGLangugaeCodeJapanese},
    {"hu", kVGLangugaeCodeHungarian},
    {"pt", kVGLangugaeCodePortuguese},
    {"ar", kVGLangugaeCodeArabic},
    {"th", kVGLangugaeCodeThai},
};

const char* const kBotUsers[] = {"50", "55", "60", "65"};

// The last bucket's currency id in ascending key order; 0 for none.
template <class Bucket>
int lastBucketCurrency(KWMapI* buckets) {
  if (buckets == nullptr || buckets->count() == 0) return 0;
  auto* bucket = dynamic_cast<Bucket*>(std::prev(buckets->end())->second);
  return bucket ? bucket->getID() : 0;
}

int32_t displayOrderOf(KWObject* object) {
  auto* product = dynamic_cast<TKVGProduct*>(object);
  return product ? product->getDisplayOrder() : 0;
}

std::string packagedIfPresent(const std::string& name) {
  std::string path = KWFileUtil::getBundledPathWithFile(name);
  return KWFileUtil::doFileExist(path) ? path : std::string();
}

void loadLocaleFileForSuffix(const std::string& suffix) {
  std::string file = "kw_local" + suffix;
  KWLocaleManager::sharedInstance()->configure(
      TKUtil::getResourcePath("2/4/9/2", file, "Localizable/" + file, false, "Localizable"));
}

}  // namespace

// ---- catalogue and resources ----

int TKUtil::getBuyCurrencyType(VGProduct* product) {
  return product ? lastBucketCurrency<VGBuyBucket>(product->getBuyBuckets()) : 0;
}

int TKUtil::getSellCurrencyType(VGProduct* product) {
  return product ? lastBucketCurrency<VGSellBucket>(product->getSellBuckets()) : 0;
}

std::string TKUtil::getAnimalKeyForAnimalType(int animalType) {
  if (animalType < 1 || animalType > 4) return "";
  return "1_4_" + std::to_string(animalType);
}

std::string TKUtil::getResourceFolderPath(VGObject* object, int resourceType) {
  if (object == nullptr) return "base.png";
  if (resourceType == 2) return object->getPackFolder();
  return VGUtil::getResourcesPath() + object->getPath();
}

const std::string& TKUtil::getPackFolderPath(VGObject* object) {
  static const std::string* const kNoObject = new std::string("base.png");
  return object ? object->getPackFolder() : *kNoObject;
}

std::string TKUtil::getResourceFolderPath(const std::string& itemKey, int resourceType) {
  return getResourceFolderPath(VGObject::getObjectForKey(itemKey), resourceType);
}

std::string TKUtil::getResource(VGObject* object, const std::string& fileName) {
  return VGLoadUtil::getResourcePath(object, fileName);
}

std::string TKUtil::getThumnailImagePath(const std::string& itemKey) {
  VGObject* object = VGObject::getObjectForKey(itemKey);
  if (object == nullptr) return "";
  return getResource(object, object->getResourceCheckPath(1));
}

std::string TKUtil::getResourcePath(const std::string& folder, const std::string& fileName,
                                    const std::string& fallBack, bool searchPackage,
                                    const std::string& packageFolder) {
  if (!folder.empty()) {
    std::string downloaded = VGUtil::getResourcesPath() + folder + "/" + fileName;
    if (KWFileUtil::doFileExist(downloaded)) return downloaded;
    if (searchPackage) {
      std::string packaged = packagedIfPresent(fileName);
      if (!packaged.empty()) return packaged;
      packaged = packagedIfPresent((packageFolder.empty() ? folder : packageFolder) + "/" + fileName);
      if (!packaged.empty()) return packaged;
    }
  }
  return KWFileUtil::getBundledPathWithFile(fallBack);
}

std::string TKUtil::getFileNameFromPath(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TKUtil::localisedText(const std::string& key) {
  return KWLocaleManager::sharedInstance()->getValueForKey(key);
}

engine::Texture2D* TKUtil::textureFromFile(const std::string& path) {
  return path.empty() ? nullptr : engine::TextureCache::getInstance()->addImage(path);
}

bool TKUtil::setSpriteTexture(engine::Sprite* sprite, const std::string& path) {
  engine::Texture2D* texture = sprite ? textureFromFile(path) : nullptr;
  if (!texture) return false;
  sprite->setTexture(texture);
  const engine::Size size = texture->getContentSize();
  sprite->setTextureRect(engine::Rect(0, 0, size.width, size.height));
  return true;
}

VGObject* TKUtil::getGameConstants() { return VGObject::getObjectForKey(TKItemKey::kGameConstants); }

KWArray* TKUtil::getSortedVgProductsByLevelR(KWArray* products) {
  if (products == nullptr) return nullptr;
  std::map<int32_t, std::vector<VGProduct*>> byLevel;
  for (KWObject* object : *products) {
    auto* product = dynamic_cast<VGProduct*>(object);
    if (product != nullptr && product->getVisibleFromLevel() > 0)
      byLevel[product->getVisibleFromLevel()].push_back(product);
  }
  if (byLevel.empty()) return nullptr;
  KWArray* sorted = new KWArray();
  for (const auto& level : byLevel) {
    for (VGProduct* product : level.second) sorted->addValue(product);
  }
  return sorted;
}

KWArray* TKUtil::reorderArrayAccordingToDisplayOrderR(KWArray* products) {
  if (products == nullptr) return nullptr;
  KWArray* ordered = new KWArray();
  for (KWObject* object : *products) {
    if (auto* product = dynamic_cast<VGProduct*>(object)) addAccordingToDisplayOrder(ordered, product);
  }
  return ordered;
}

void TKUtil::addAccordingToDisplayOrder(KWArray* ordered, VGProduct* product) {
  if (ordered == nullptr || product == nullptr) return;
  if (product->isActive()) {
    int32_t order = displayOrderOf(product);
    for (int i = 0; i < ordered->count(); ++i) {
      if (displayOrderOf(ordered->getValueAtIndex(i)) > order) {
        ordered->insertValueAtIndex(i, product);
        return;
      }
    }
  }
  ordered->addValue(product);
}

KWArray* TKUtil::getUnlockedProductsTillLevelR(int level, const std::string& json) {
  size_t start = json.find_first_not_of(" \t\r\n");
  if (start == std::string::npos || json[start] != '[') return nullptr;  // the reader lists an object's values too
  KWRef<KWArray> entries = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(json));
  if (!entries) return nullptr;
  float version = KWUtil::getBundledVersion();
  KWArray* unlocked = new KWArray();
  for (KWObject* entry : *entries) {
    auto* map = dynamic_cast<KWMap*>(entry);
    if (map == nullptr) continue;
    int32_t store = map->getIntValueForKey("store_key", -1);
    int32_t category = map->getIntValueForKey("category_key", -1);
    if (store <= 0 || category <= 0) continue;
    auto* found = dynamic_cast<VGCategory*>(VGObject::getCategory(store, category));
    if (found == nullptr) continue;
    KWRef<KWMapI> products = KWRef<KWMapI>::adopt(found->getProductsTillLevelN(level));
    if (!products) continue;
    for (const auto& entryOfLevel : *products) {
      auto* product = dynamic_cast<VGProduct*>(entryOfLevel.second);
      if (product && doVersionExistsBetween(version, product->getMinVersion(), product->getMaxVersion()))
        unlocked->addValue(product);
    }
  }
  return unlocked;
}

bool TKUtil::doVersionExistsBetween(float version, float minimum, float maximum) {
  if (maximum == -1) return version >= minimum;
  return minimum <= version && version <= maximum;
}

std::string TKUtil::getUserSpendingBehaviour(int amount) {
  const std::string none = "non_spender";
  if (amount <= 0) return none;
  auto* category = dynamic_cast<VGCategory*>(VGObject::getCategory(2, 1));
  if (category == nullptr || category->getItems() == nullptr) return none;
  for (const auto& entry : *category->getItems()) {
    auto* item = dynamic_cast<TKVGInAppItem*>(entry.second);
    if (item && item->getPoints() == amount) return item->getKey();
  }
  return none;
}

void TKUtil::mergeKWArrays(KWArray* target, KWArray* source) {
  if (target == nullptr || source == nullptr || source == target) return;
  for (KWObject* value : *source) target->addValue(value);
}

KWMap* TKUtil::cloneMap(KWMap* map) {
  if (map == nullptr) return nullptr;
  KWMap* copy = new KWMap();
  for (const auto& entry : *map) copy->setKeyValue(entry.first, entry.second);
  return copy;
}

std::string TKUtil::getTKUIObjectType(int objectType) { return TKObjectTypes::getName(objectType); }

std::string TKUtil::getJsonSuffixByLevel(int level) {
  for (const LevelBand& band : kOrderBands) {
    if (level <= band.upTo) return band.suffix;
  }
  int64_t above = static_cast<int64_t>(level) - 42;
  return "_" + std::to_string((above + 3) / 4 + 5) + ".json";
}

std::string TKUtil::getNPCJsonSuffixByLevel(int level) {
  for (const LevelBand& band : kVisitorBands) {
    if (level <= band.upTo) return band.suffix;
  }
  return kVisitorBands[std::size(kVisitorBands) - 1].suffix;
}

std::string TKUtil::getEventIdForTutorial(int step) {
  for (const TutorialEvent& event : kTutorialEvents) {
    if (event.step == step) return event.eventId;
  }
  return "NONE";
}

// ---- screen and device ----

void TKUtil::calculateScalingFactors() {
  engine::Size window = engine::Director::getInstance()->getWinSize();
  sScaleX = window.width / kDesignWidth;
  sScaleY = window.height / kDesignHeight;
  sScale = sScaleY < sScaleX ? sScaleY : sScaleX;
}

float TKUtil::getScaleFactor() { return sScale; }
float TKUtil::getScaleFactorX() { return sScaleX; }
float TKUtil::getScaleFactorY() { return sScaleY; }

void TKUtil::fullScreenResolution(engine::Node* node) {
  if (node == nullptr) return;
  node->setScaleX(sScaleX);
  node->setScaleY(sScaleY);
}

void TKUtil::exactFitResolution(engine::Node* node) {
  if (node == nullptr) return;
  node->setScaleX(sScale);
  node->setScaleY(sScale);
}

bool TKUtil::isTablet() { return std::ceil(KWUtil::getScreenSizeInches()) > 6; }

void TKUtil::adjustLabelFontSize(engine::LabelTTF* label, float minSize, float maxSize) {
  if (label == nullptr) return;
  float width = label->getContentSize().width;
  engine::RefPtr<engine::LabelTTF> probe =
      engine::RefPtr<engine::LabelTTF>::retain(engine::LabelTTF::create(label->text(), kFittingFont, maxSize));
  if (!probe) return;
  for (float size = maxSize; size > minSize; size -= 1) {
    probe->setFontSize(size);
    if (probe->getContentSize().width <= width) {
      label->setFontSize(size);
      return;
    }
  }
}

void TKUtil::applyGrayScaleEffectOnSprite(engine::Sprite* sprite) {
  if (sprite == nullptr) return;
  engine::ShaderProgram* program = engine::ShaderCache::getInstance()->programForKey(kGreyScaleShader);
  if (program == nullptr) return;
  sprite->setShaderProgram(program);
  program->addAttribute(engine::kAttributeNamePosition, 0);
  program->addAttribute(engine::kAttributeNameTexCoord, 2);
  program->link();
  program->updateUniforms();
}

void TKUtil::registerGreyScaleProgram() {
  static const char* const kGreyFragment =
      "varying vec2 v_texCoord;\n"
      "uniform sampler2D u_texture;\n"
      "void main() {\n"
      "  vec4 texel = texture2D(u_texture, v_texCoord);\n"
      "  float grey = dot(texel.rgb, vec3(0.212, 0.715, 0.072));\n"
      "  gl_FragColor = vec4(grey, grey, grey, texel.a);\n"
      "}\n";
  engine::ShaderCache* cache = engine::ShaderCache::getInstance();
  engine::ShaderProgram* standard = cache->programForKey(engine::kShaderPositionTexture);
  const std::string vertex = standard ? standard->getVertexSource() : std::string(engine::kShaderPositionTexture);
  engine::RefPtr<engine::ShaderProgram> grey =
      engine::RefPtr<engine::ShaderProgram>::retain(engine::ShaderProgram::create(vertex.c_str(), kGreyFragment));
  if (!grey) {
    KWLog::log("\n LOG: TKUtil:: the grey program does not build");
    return;
  }
  cache->addProgram(grey.get(), kGreyScaleShader);
}

// ---- farm map ----

GridPoint TKUtil::convertLayerPointToGridPoint(const engine::Point& point) {
  TKMainController* controller = TKMainController::getMainController();
  engine::TMXLayer* tiles = controller ? controller->getBackgroundTMXLayer() : nullptr;
  if (!tiles) return makeGridPoint(-1, -1);
  return Settings::getPointAt(point, tiles->getMapTileSize(), tiles->getLayerSize());
}

// ---- language ----

int TKUtil::getLanguageCode(const std::string& deviceLanguage) {
  for (const DeviceLanguage& language : kDeviceLanguages) {
    if (deviceLanguage == language.device) return language.game;
  }
  return kVGLangugaeCodeEnglish;
}

bool TKUtil::changeCurrentLanguageWith(int code) {
  VGGameLoader* loader = VGGameLoader::sharedInstance();
  kVGLangugaeCode previous = loader->getLangugeCodeNum();
  loader->changeLanguage(static_cast<kVGLangugaeCode>(code));
  if (!loader->startStoresParsingForLanguage()) {
    loader->changeLanguage(previous);
    loader->startStoresParsingForLanguage();
    return false;
  }
  if (TKGameState* state = TKGameState::existingGameState()) {
    if (TKQuestManager* quests = state->getQuestManager()) quests->refreshMetaModelsForQuestManager();
    if (TKGiftManager* gifts = state->getGiftManager()) gifts->reloadGiftMeta();
  }
  std::string suffix = loader->getCurrentLanguageCode();
  if (suffix.empty()) suffix = "_en";
  KWUtil::saveUserLanguage(suffix);
  loadLocaleFileForSuffix(suffix);
  KWUserDefaults::sharedInstance()->setKeyValue("currentLangCode", code);
  KWUserDefaults::sharedInstance()->persist();
  return true;
}

std::string TKUtil::getLanguageFlagPath() {
  std::string code = VGUtil::getLanguageStringFromCode(VGGameLoader::sharedInstance()->getLangugeCodeNum());
  KWMap* languages = VGGameConfig::sharedInstance()->getSupportedLanguages();
  if (languages == nullptr) return "";
  for (const auto& entry : *languages) {
    auto* language = dynamic_cast<KWMap*>(entry.second);
    if (language && language->getStringValueForKey("langCode", "") == code)
      return language->getStringValueForKey("flagImage", "");
  }
  return "";
}

// ---- text and numbers ----

std::string TKUtil::makeLower(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string TKUtil::replaceCharacters(const std::string& text, const std::string& search,
                                      const std::string& replacement) {
  if (search.empty()) return text;
  std::string result = text;
  size_t at = result.find(search);
  while (at != std::string::npos) {
    result.replace(at, search.size(), replacement);
    at = result.find(search, at + replacement.size());
  }
  return result;
}

std::string TKUtil::handleSQLInjection(const std::string& text) { return replaceCharacters(text, "'", "''"); }

std::string TKUtil::base64_encode(const unsigned char* bytes, unsigned int length) {
  std::string out;
  if (bytes == nullptr) return out;
  out.reserve((length + 2) / 3 * 4);
  for (unsigned int i = 0; i < length; i += 3) {
    unsigned int remaining = length - i;
    uint32_t group = static_cast<uint32_t>(bytes[i]) << 16;
    if (remaining > 1) group |= static_cast<uint32_t>(bytes[i + 1]) << 8;
    if (remaining > 2) group |= bytes[i + 2];
    out += kBase64Alphabet[(group >> 18) & 63];
    out += kBase64Alphabet[(group >> 12) & 63];
    out += remaining > 1 ? kBase64Alphabet[(group >> 6) & 63] : '=';
    out += remaining > 2 ? kBase64Alphabet[group & 63] : '=';
  }
  return out;
}

std::string TKUtil::base64_decode(const std::string& text) {
  std::string out;
  uint32_t group = 0;
  int count = 0;
  for (char c : text) {
    const char* at = c == '\0' ? nullptr : std::strchr(kBase64Alphabet, c);
    if (at == nullptr) break;  // "=" and foreign characters end the data
    group = (group << 6) | static_cast<uint32_t>(at - kBase64Alphabet);
    if (++count == 4) {
      out += static_cast<char>((group >> 16) & 0xFF);
      out += static_cast<char>((group >> 8) & 0xFF);
      out += static_cast<char>(group & 0xFF);
      group = 0;
      count = 0;
    }
  }
  if (count == 2) {
    out += static_cast<char>((group >> 4) & 0xFF);
  } else if (count == 3) {
    out += static_cast<char>((group >> 10) & 0xFF);
    out += static_cast<char>((group >> 2) & 0xFF);
  }
  return out;
}

bool TKUtil::isBotUser(const std::string& userId) {
  for (const char* bot : kBotUsers) {
    if (userId == bot) return true;
  }
  return false;
}

bool TKUtil::isGuestLogin() {
  SLCUser* user = VGLoadUtil::getSocialUser();
  return user == nullptr || (user->getFBID().empty() && user->getUserEmail().empty());
}

float TKUtil::getPercentComplete(int startTime, int duration) {
  int64_t length = duration < 1 ? 1 : duration;
  int64_t gone = VGGameLoader::sharedInstance()->getServerTime() - startTime;
  int64_t percent = gone * 100 / length;
  return static_cast<float>(percent > 100 ? 100 : percent);
}

float TKUtil::roundUp(float value) { return std::floor(value * 100 + 0.5f) / 100; }

float TKUtil::getSalePrice(float price, int percent) { return price - percent * price / 100; }

float TKUtil::getInAppBonusAmount(float amount, int percent) { return std::ceil(amount + percent * amount / 100); }

// ---- time and date texts ----

namespace {

const char* const kMonthKeys[] = {"JANUARY", "FEBUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                  "JULY",    "AUGUST",  "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
const char* const kWeekdayKeys[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
const char* const kMonthNames[] = {"Jan", "Feb", "March", "April", "May", "June",
                                   "July", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A copy of the local calendar fields of a time.
struct tm localFields(int64_t seconds) {
  time_t time = static_cast<time_t>(seconds);
  struct tm fields {};
  localtime_r(&time, &fields);
  return fields;
}

std::string twoDigits(int64_t value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

// Each unit taken only when the rest is strictly above it.
struct Split {
  int64_t days = 0, hours = 0, minutes = 0, seconds = 0;
};

Split splitDuration(int64_t rest, bool withDays, bool hoursRoundUpAfterDays) {
  Split split;
  if (withDays && rest > 86400) {
    split.days = rest / 86400;
    rest -= split.days * 86400;
  }
  if (rest > 3600) {
    split.hours = split.days > 0 && hoursRoundUpAfterDays ? (rest + 3599) / 3600 : rest / 3600;
    rest -= split.hours * 3600;
  }
  if (rest > 60) {
    split.minutes = rest / 60;
    rest -= split.minutes * 60;
  }
  split.seconds = rest > 0 ? rest : 0;
  return split;
}

// The pieces of text between separators, skipping empty ones.
std::vector<std::string> tokens(const std::string& text, char separator) {
  std::vector<std::string> result;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) result.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return result;
}

// Leading decimal digits with an optional sign; 0 when there are none.
int readDecimal(const std::string& text) {
  long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int>(value);
}

// Sets up to three fields from the pieces in order; missing pieces leave the field as it was.
void setFields(const std::vector<std::string>& pieces, int* fields[3]) {
  for (size_t i = 0; i < pieces.size() && i < 3; ++i) *fields[i] = readDecimal(pieces[i]);
}

}  // namespace

int TKUtil::getRemainingTime(int startTime, int duration) {
  int64_t left = static_cast<int64_t>(startTime) + duration - VGGameLoader::sharedInstance()->getServerTime();
  if (left > INT32_MAX) return INT32_MAX;
  if (left < INT32_MIN) return INT32_MIN;
  return static_cast<int>(left);
}

std::string TKUtil::getFormattedTime(int seconds) {
  if (seconds <= 0) return "";
  Split s = splitDuration(seconds, true, true);
  std::string text;
  if (s.days > 0) text += std::to_string(s.days) + " " + localisedText("DAY_TEXT") + " ";
  if (s.hours > 0) text += std::to_string(s.hours) + " " + localisedText("HOUR_TEXT") + " ";
  if (s.minutes > 0 && s.days == 0) text += std::to_string(s.minutes) + " " + localisedText("MINUTE_TEXT") + " ";
  if (s.seconds > 0 && s.days == 0 && s.hours == 0) text += std::to_string(s.seconds) + " " + localisedText("SECOND_TEXT");
  return text;
}

std::string TKUtil::getSingleLetterFormattedTime(int seconds) {
  if (seconds <= 0) return "";
  Split s = splitDuration(seconds, true, false);
  std::string text;
  if (s.days > 0) text += std::to_string(s.days) + "D ";
  if (s.hours > 0) text += std::to_string(s.hours) + "H ";
  if (s.minutes > 0 && s.days == 0) text += std::to_string(s.minutes) + "M ";
  if (s.seconds > 0 && s.days == 0 && s.hours == 0) text += std::to_string(s.seconds) + "S ";
  return text;
}

std::string TKUtil::getDigitalFormattedTime(int seconds) {
  if (seconds <= 0) return "0" + localisedText("SECOND_TEXT");
  Split s = splitDuration(seconds, false, false);
  std::string text;
  if (s.hours > 0) text += std::to_string(s.hours) + ":";
  if (s.minutes > 0 || s.hours > 0) text += twoDigits(s.minutes) + ":";
  if (s.minutes == 0 && s.hours == 0) return text + std::to_string(s.seconds) + localisedText("SECOND_TEXT");
  return text + twoDigits(s.seconds);
}

std::string TKUtil::strictformatTime(long long seconds) {
  std::string text;
  long long hours = seconds / 3600;
  if (hours < 1) {
    text += "00h:";
  } else {
    text += twoDigits(hours) + "h:";
    seconds -= hours * 3600;
  }
  long long minutes = seconds / 60;
  if (minutes < 1) {
    text += "00m:";
  } else {
    text += twoDigits(minutes) + "m:";
    seconds -= minutes * 60;
  }
  text += seconds > 0 ? twoDigits(seconds) + "s" : "00s";
  return text;
}

std::string TKUtil::getFormatedDate(int32_t time) {
  struct tm fields = localFields(time);
  std::string weekday = localisedText(kWeekdayKeys[fields.tm_wday]);
  std::string month = localisedText(kMonthKeys[fields.tm_mon]);
  std::string year = std::to_string(fields.tm_year + 1900);
  std::string day = std::to_string(fields.tm_mday);
  KWLog::log("That day is a %s.\n", weekday.c_str());
  if (VGGameLoader::sharedInstance()->getCurrentLanguageCode() == "_jp")
    return year + "\u5e74" + month + day + localisedText("DAY_TEXT") + " " + weekday + "\n";
  std::string paddedDay = std::string(day.size() < 3 ? 3 - day.size() : 0, ' ') + day;
  return weekday + " " + month + paddedDay + ", " + year + "\n";
}

std::string TKUtil::getMonthName(int month) {
  if (month < 1 || month > 12) return "N/A";
  return kMonthNames[month - 1];
}

std::string TKUtil::getTimeFromUTC(int32_t time) {
  struct tm fields = localFields(time);
  return getMonthName(fields.tm_mon + 1) + " " + std::to_string(fields.tm_mday) + ", " +
         std::to_string(fields.tm_year + 1900) + " " + std::to_string(fields.tm_hour) + ":" +
         twoDigits(fields.tm_min);
}

int32_t TKUtil::getTimestampFromTimeString(const std::string& text) {
  if (text.empty()) return 0;
  struct tm fields = localFields(os::nowSeconds());

  std::vector<std::string> parts = tokens(text, ' ');
  std::vector<std::string> date = parts.empty() ? std::vector<std::string>() : tokens(parts[0], '-');
  int year = fields.tm_year + 1900;
  int month = fields.tm_mon + 1;
  int* dateFields[3] = {&year, &month, &fields.tm_mday};
  setFields(date, dateFields);
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;

  if (parts.size() < 2) {
    fields.tm_hour = fields.tm_min = fields.tm_sec = 0;
  } else {
    int* timeFields[3] = {&fields.tm_hour, &fields.tm_min, &fields.tm_sec};
    setFields(tokens(parts[1], ':'), timeFields);
  }
  return static_cast<int32_t>(mktime(&fields));
}

bool TKUtil::isSameDay(int32_t time) {
  struct tm given = localFields(time);
  struct tm today = localFields(VGGameLoader::sharedInstance()->getServerTime());
  return given.tm_year >= today.tm_year && given.tm_mon >= today.tm_mon && given.tm_mday >= today.tm_mday;
}

// ---- random draws ----

namespace {

constexpr uint64_t kDrawRange = 1ull << 31;  // lrand48 yields 0 .. 2^31 - 1

// Uniform over 0 .. span - 1 for a span of 1 to 2^32, by rejecting the uneven top of the draws.
uint64_t uniformBelow(uint64_t span) {
  if (span <= kDrawRange) {
    uint64_t limit = kDrawRange - kDrawRange % span;
    uint64_t r;
    do {
      r = static_cast<uint64_t>(os::lrand48());
    } while (r >= limit);
    return r % span;
  }
  constexpr uint64_t kWide = kDrawRange * kDrawRange;  // two draws: 62 bits
  uint64_t limit = kWide - kWide % span;
  uint64_t r;
  do {
    r = static_cast<uint64_t>(os::lrand48()) * kDrawRange + static_cast<uint64_t>(os::lrand48());
  } while (r >= limit);
  return r % span;
}

// Uniform in [0, range) with 53 random bits.
double realBelow(double range) {
  uint64_t high = static_cast<uint64_t>(os::lrand48());       // 31 bits
  uint64_t low = static_cast<uint64_t>(os::lrand48()) >> 9;   // 22 bits
  double unit = static_cast<double>((high << 22) | low) / 9007199254740992.0;  // 2^53
  double r = unit * range;
  return r < range ? r : std::nextafter(range, 0.0);
}

// A boxed number's value; 0 for no value, a non-number or a negative number.
double weightOf(const KWMap* weights, const std::string& key) {
  const KWObject* value = weights->getValueForKey(key);
  if (value == nullptr || value->getCID() < kKWClassIdBool || value->getCID() > kKWClassIdLongLong) return 0.0;
  double weight = weights->getDoubleValueForKey(key, 0.0);
  return weight > 0 ? weight : 0.0;
}

}  // namespace

int TKUtil::getRandomNumberInRange(int minimum, int maximum, int salt) {
  (void)salt;
  if (minimum >= maximum) return minimum;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maximum) - minimum) + 1;
  return static_cast<int>(static_cast<int64_t>(minimum) + static_cast<int64_t>(uniformBelow(span)));
}

int TKUtil::getServerMixedNumberInRange(int minimum, int maximum, int salt) {
  if (minimum >= maximum) return minimum;
  const int64_t span = static_cast<int64_t>(maximum) - minimum + 1;
  const float r = static_cast<float>(os::lrand48());
  const int64_t serverTime = VGGameLoader::sharedInstance()->getServerTime();
  const float m = salt == 0 ? 0.0f : static_cast<float>(serverTime % salt);
  int64_t v = 0;
  if (m == 0.0f) {
    v = r > 0.0f ? INT32_MAX : 0;
  } else {
    const float mixed = r / m + m;
    v = mixed >= 2147483648.0f || mixed < -2147483648.0f ? INT32_MAX : static_cast<int64_t>(mixed);
  }
  int64_t result = minimum + v % span;
  if (result < minimum) result = minimum + static_cast<int64_t>(os::lrand48()) % span;
  return static_cast<int>(result);
}

float TKUtil::getRandomNumberInRange(float minimum, float maximum) {
  if (!(minimum < maximum)) return minimum;
  return minimum + (maximum - minimum) * (static_cast<float>(os::lrand48()) / 2147483648.0f);
}

void TKUtil::shuffleArray(KWArray* array) {
  if (array == nullptr) return;
  int n = array->count();
  for (int pass = 1; pass < n; ++pass) {
    int j = getRandomNumberInRange(0, n - 1, 99 + pass);
    if (j >= n - 1) continue;
    KWRef<KWObject> atJ = KWRef<KWObject>::retain(array->getValueAtIndex(j));
    KWRef<KWObject> last = KWRef<KWObject>::retain(array->getValueAtIndex(n - 1));
    array->replaceValueAtIndex(j, last.get());
    array->replaceValueAtIndex(n - 1, atJ.get());
  }
}

std::string TKUtil::getByProbability(KWMap* weights) {
  if (weights == nullptr || weights->count() == 0) return "0";
  double total = 0;
  for (const auto& entry : *weights) {
    if (!entry.first.empty()) total += weightOf(weights, entry.first.str());
  }
  if (!(total > 0)) return "0";
  return getByProbability(weights, total);
}

std::string TKUtil::getByProbability(KWMap* weights, double range) {
  if (!(range > 0)) return "0";
  double r = realBelow(range);
  KWLog::log("\n LOG: Q-A Log --- {Rand Number : %f --- Total Range: %f}", r, range);
  KWRef<KWArray> keys = KWRef<KWArray>::adopt(weights != nullptr ? weights->getAllKeysN() : nullptr);
  if (!keys || keys->count() == 0) return "0";
  shuffleArray(keys.get());
  double runningSum = 0;
  for (int i = 0; i < keys->count(); ++i) {
    std::string key = keys->getStringValueAtIndex(i, "");
    runningSum += weightOf(weights, key);
    if (r < runningSum) return key;
  }
  return keys->getStringValueAtIndex(0, "");
}
