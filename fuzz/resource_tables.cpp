// The downloaded level and order tables: any JSON text read as the level table around a level
// (the first byte, 1 to 8) and as each of the three order tables, then everything the shop, the
// level-up popup and the order board ask of them. Goods "3_1_1" to "3_1_4" of this app version
// are in the catalogue.
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzEnvironment.h"
#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Levels/TKLevelManager.h"
#include "Classes/Loader/TKGameLoader.h"
#include "Classes/UI/Orders/TKOrderTemplateManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "tests/support/CatalogueBuilder.h"
#include "tests/support/StoreReadFixture.h"
#include "virtual_goods/VGLoadUtil.h"
#include "platform/java/JavaSide.h"
#include "platform/java/Script.h"
#include "platform/os/os.h"

namespace {

const char* const kLists[] = {TKLevelManager::kStoreItems, TKLevelManager::kSiloItems, TKLevelManager::kObstacles,
                              TKLevelManager::kMakerOutputs, TKLevelManager::kAnimalFeed,
                              TKLevelManager::kTreeOutputs};

void writeGoods() {
  const std::string path = VGLoadUtil::getStorePathForId(3);
  {
    farmtest::CatalogueBuilder b(path);
    b.storesTable().store(3, "Goods", "1,6,0,0");
    b.categoriesTable(3).category(3, 1, "goods", false, "1,2,0,0");
    b.productsTable(3, 1, farmtest::ownColumnDeclarations<TKVGBarnProduct, VGProduct>({kVGLangugaeCodeEnglish}));
    b.sql("INSERT INTO store3cat1prods (_id, _name) VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd')");
  }
  FUZZ_CHECK(TKGameLoader::sharedTKGameLoader()->startStorePopulateForStore(3),
             "the goods did not load: " + os::testing::logText());
}

void askLevels(const std::string& text, int level) {
  TKLevelManager::purgeSharedInstance();
  TKLevelManager* levels = TKLevelManager::sharedTKLevelManager();
  levels->populateLevelUpInfo(text, level);
  for (int at = level - 1; at <= level + 1; ++at) {
    (void)levels->getRequiredXpsForLevel(at);
    (void)levels->getOrdersCountForLevel(at);
    (void)levels->getRewardCoinsForLevel(at);
    (void)levels->getRewardBucksForLevel(at);
    (void)levels->isItemNewForLevel("3_1_1", at, at - 1);
    for (const char* list : kLists) {
      (void)levels->getStoreItemsInfoForLevel(at, list);
      (void)levels->getStoreItemCountForItemAndLevel("3_1_2", at, list);
    }
    KWRef<KWMap> entries = KWRef<KWMap>::adopt(levels->getUnlockedDtoItemsForLevelR(at));
    levels->updateBubbleCountOnShopForLevel(at);
  }
  TKLevelManager::purgeSharedInstance();
  TKLevelController::purgeSharedInstance();
}

void askOrders(const std::string& text, int level) {
  KWRef<TKOrderTemplateManager> templates = KWMakeRef<TKOrderTemplateManager>();
  templates->populateProdTypeCountInfo(text);
  templates->populateProdTypeProbInfo(text);
  templates->populateProdProbInfo(text);
  (void)templates->getRandomProdTypeCountForLevel(level);
  for (bool filter : {false, true}) {
    KWRef<KWMap> kinds = KWRef<KWMap>::adopt(templates->getProdTypeConstructedProbMapForLevelR(level, filter));
    const std::string kind = templates->getRandomKeyFromMap(kinds.get(), filter);
    const std::string chopped = TKOrderTemplateManager::getChoppedCorrectKey(kind);
    KWRef<KWMap> goods = KWRef<KWMap>::adopt(templates->getProdConstructedProbMapForLevelR(level, chopped));
    for (int kindCount = 1; kindCount <= 3; ++kindCount) {
      KWRef<KWMap> pick =
          KWRef<KWMap>::adopt(templates->getRandomProdForLevelAndTypeR(level, chopped, kindCount, goods.get()));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzenv::setUp();
  static bool goods = false;
  if (!goods) {
    javaside::JavaSide::instance().script().useDesktop(javaside::kUtilHelper, "getAppVersion");
    writeGoods();
    goods = true;
  }
  if (size == 0) return 0;
  const int level = 1 + data[0] % 8;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  askLevels(text, level);
  askOrders(text, level);
  fuzzenv::endInput();
  return 0;
}
