// Catalogue lookups and resource paths, product lists, level bands, screen scaling and language
// codes. The text, time and random helpers are in TKUtilText.cpp, TKUtilTime.cpp and
// TKUtilRandom.cpp.
#include "TKUtil.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <vector>

#include "Classes/Common/TKAssetNames.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "Classes/Common/TKItemKeys.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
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

namespace {

// Set once at launch by calculateScalingFactors.
float sScaleX = 1.0f;
float sScaleY = 1.0f;
// The smaller of the two factors, so that content scaled by it fits the window both ways; 1 until
// calculateScalingFactors runs.
float sScale = 1.0f;

struct LevelBand {
  int upTo;  // highest level of the band
  const char* suffix;
};

const LevelBand kOrderBands[] = {{16, "_1.json"}, {24, "_2.json"}, {30, "_3.json"}, {36, "_4.json"}, {42, "_5.json"}};
// INT32_MAX makes the last band match any level above 95.
const LevelBand kVisitorBands[] = {
    {35, "_1.json"}, {50, "_2.json"}, {65, "_3.json"}, {80, "_4.json"}, {95, "_5.json"}, {INT32_MAX, "_6.json"}};

struct TutorialEvent {
  int step;
  const char* eventId;
};

// Steps without a row, such as 16, 17 and 27, are answered with NONE by getEventIdForTutorial.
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

// A downloaded file is preferred to the bundled one: for the suffix _fr it is kw_local_fr under
// 2/4/9/2 in the resources path, then Localizable/kw_local_fr in the bundle.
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

int32_t TKUtil::getBuyPrice(VGProduct* product) {
  VGBuyBucket* bucket =
      product ? product->getBuyBucketForCurrency(static_cast<int16_t>(getBuyCurrencyType(product))) : nullptr;
  return bucket ? bucket->getValue() : 0;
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
  // A reference is returned, so the fallback text must outlive the call; it is allocated once and
  // never freed, which keeps it valid even during static destruction.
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
  return object ? object->getPicturePath() : std::string();
}

// Tries the places in turn and returns the first file that exists: the downloaded folder, then, if
// searchPackage is set, the bundle by bare name and by folder. An empty folder skips all of them.
// The fallback is returned without a check, so the path may name no file.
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
  // The rectangle follows the new texture's full size, so a crop or size of the previous image
  // does not carry over.
  sprite->setTextureRect(engine::Rect(0, 0, size.width, size.height));
  return true;
}

VGObject* TKUtil::getGameConstants() { return VGObject::getObjectForKey(TKItemKey::kGameConstants); }

// Groups by level in an ordered map and reads the groups back, so levels ascend and products of
// one level keep their input order: levels 5, 2, 5 come out as 2, 5, 5. Products with level 0 or
// below are dropped, and null rather than an empty array is returned when none remain. The caller
// owns the new array.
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

// An insertion sort into a new array that the caller owns; entries that are not a VGProduct are
// left out. Unlike the level sort, an empty input gives an empty array, not null.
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
  // Inactive products skip the search and go to the end as it is at that moment.
  if (product->isActive()) {
    int32_t order = displayOrderOf(product);
    for (int i = 0; i < ordered->count(); ++i) {
      // Strictly greater keeps equal orders in arrival order: with 10, 20, 30 present, a new 20
      // goes in before the 30, at index 2.
      if (displayOrderOf(ordered->getValueAtIndex(i)) > order) {
        ordered->insertValueAtIndex(i, product);
        return;
      }
    }
  }
  ordered->addValue(product);
}

// Expands a JSON array of store and category pairs into the products unlocked by the level and fit
// for the bundled app version. Null means text that is not an array or does not parse; an empty
// array means that nothing matched. The caller owns the result.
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
    // A missing key reads as -1, so it is skipped here together with zero and negative ids.
    if (store <= 0 || category <= 0) continue;
    auto* found = dynamic_cast<VGCategory*>(VGObject::getCategory(store, category));
    if (found == nullptr) continue;
    // The map is handed over with a reference, so it is adopted and released at the end of each
    // round.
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
  // A maximum of -1 leaves the range open upwards: version 1.5 passes 1.2 to -1 but not 1.2 to
  // 1.4. Both bounds are inclusive.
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
  // Merging an array into itself would append to it while the loop below walks it.
  if (target == nullptr || source == nullptr || source == target) return;
  for (KWObject* value : *source) target->addValue(value);
}

// Works one level deep: values are passed on by pointer and not cloned here. The caller owns the
// new map.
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
  // Continues the bands in groups of four levels: 43 to 46 give 6, and 47 gives (5 + 3) / 4 + 5 =
  // 7. The 42 and the 5 repeat the last row of kOrderBands and must change with it.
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

// Fills the window on both axes, which distorts the picture when the two factors differ;
// exactFitResolution keeps the proportions instead.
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

// Rounding up makes anything over 6 inches count: 6.0 stays 6 and fails, 6.1 becomes 7 and passes.
bool TKUtil::isTablet() { return std::ceil(KWUtil::getScreenSizeInches()) > 6; }

void TKUtil::adjustLabelFontSize(engine::LabelTTF* label, float minSize, float maxSize) {
  if (label == nullptr) return;
  float width = label->getContentSize().width;
  engine::RefPtr<engine::LabelTTF> probe =
      engine::RefPtr<engine::LabelTTF>::retain(engine::LabelTTF::create(label->text(), TKAsset::kGameFont, maxSize));
  if (!probe) return;
  for (float size = maxSize; size > minSize; size -= 1) {
    probe->setFontSize(size);
    if (probe->getContentSize().width <= width) {
      label->setFontSize(size);
      return;
    }
  }
}

// Depends on registerGreyScaleProgram having filled the cache; without the program the sprite
// keeps its colours.
void TKUtil::applyGrayScaleEffectOnSprite(engine::Sprite* sprite) {
  if (sprite == nullptr) return;
  engine::ShaderProgram* program = engine::ShaderCache::getInstance()->programForKey(kGreyScaleShader);
  if (program == nullptr) return;
  sprite->setShaderProgram(program);
  // In OpenGL, attribute locations take effect at the next link and uniform locations are known
  // only after it, so this order has to stay.
  program->addAttribute(engine::kAttributeNamePosition, 0);
  program->addAttribute(engine::kAttributeNameTexCoord, 2);
  program->link();
  program->updateUniforms();
}

void TKUtil::registerGreyScaleProgram() {
  // Weights the channels by perceived brightness, green most: pure green becomes a grey of 0.715,
  // pure blue one of 0.072. Alpha passes through, so transparent parts stay transparent.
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
  // The cell -1, -1 stands for a missing controller or tile layer. With a layer, points off the
  // map also give cells outside it, so a cell needs checking before use.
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

// Switches the catalogue first and saves only after it has parsed. On failure the former language
// is set and parsed again, and false comes back with no preference written here. On success the
// quests and gifts are refreshed, the suffix is saved, the interface texts are loaded and the
// numeric code is stored.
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
  // An empty code becomes _en so that the locale file name stays complete: kw_local_en.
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
    // The code is compared as text, in the form getLanguageStringFromCode gives; the first entry
    // that matches supplies the flag, and an unlisted language gives an empty path.
    if (language && language->getStringValueForKey("langCode", "") == code)
      return language->getStringValueForKey("flagImage", "");
  }
  return "";
}
