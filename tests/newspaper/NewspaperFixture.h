// Shared set-up of the newspaper popup tests: the rewarded video tests' HUD over the scripted
// Java side (characters and video offers in the catalogue), goods of store 3 with coin and gem
// prices, adverts held by the newspaper manager, a special item sale, and the newspaper opened
// as the main controller opens it. No game server answers here: the fetch fails three times and
// the held list shows.
#pragma once

#include <string>
#include <vector>

#include "Classes/Backend/Models/TKStorage.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/Goods/TKVGCropProduct.h"
#include "Classes/Catalogue/Goods/TKVGOperationsStore.h"
#include "Classes/Catalogue/Goods/TKVGOutputProducts.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Storage/TKBarnManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/Storage/TKStorageController.h"
#include "Classes/Storage/TKStorageManager.h"
#include "Classes/UI/ItemSale/TKItemSaleModel.h"
#include "Classes/UI/ItemSale/TKItemsSaleManager.h"
#include "Classes/UI/NewsPaper/TKItemSaleConfirmPopUp.h"
#include "Classes/UI/NewsPaper/TKMailBoxManager.h"
#include "Classes/UI/NewsPaper/TKNewsCell.h"
#include "Classes/UI/NewsPaper/TKNewsPaperLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/VideoAds/TKNewspaperVideoAdsManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "tests/video_ads/VideoAdsFixture.h"

namespace newspapertest {

// Goods of store 3: the crops are gem-priced silo goods, the barn good and the egg coin-priced.
constexpr const char* kWheat = "3_2_1";   // 3 gems
constexpr const char* kCorn = "3_2_2";    // 7 gems
constexpr const char* kFeed = "3_1_2";    // 7 coins, barn
constexpr const char* kEggs = "3_4_2";    // 4 coins
constexpr const char* kMissing = "3_1_9";  // no catalogue row

class NewspaperTest : public videoads::VideoAdsTest {
 protected:
  void SetUp() override {
    VideoAdsTest::SetUp();
    // The newspaper's intro was seen, so its box takes no taps.
    TKUser* player = TKGameState::sharedGameState()->getUser();
    player->updateTutorialFlag2(player->getTutorialFlag2() | (1 << (kTutorialStepNewspaperAdIntro - 32)));
    TKNewspaperVideoAdsManager::purgeSharedInstance();
    writeGoods();
    setVideoAvailable(false);
    hearEffects();
    barn = addBuilding(TKCentralStorageWrapper::kBarnStorageId, "1_7_1", kObjectTypeBarn);
    silo = addBuilding(TKCentralStorageWrapper::kSiloStorageId, "1_7_2", kObjectTypeSilo);
  }
  void TearDown() override {
    barn.reset();
    silo.reset();
    TKStorageController::purgeSharedInstance();
    TKBarnManager::purgeSharedInstance();
    TKStorageManager::purgeSharedInstance();
    TKNewspaperVideoAdsManager::purgeSharedInstance();
    KWLocaleManager::purgeSharedInstance();
    VideoAdsTest::TearDown();
  }

  static TKMailBoxManager* mailbox() { return TKGameState::sharedGameState()->getNewsPaperManager(); }
  static TKSpecialItemsSaleManager* sales() { return TKGameState::sharedGameState()->getSpecialItemsSaleManager(); }

  // An advert map of the reply.
  static std::string advert(const std::string& seller, const std::string& good = kWheat, int price = 12,
                            int quantity = 3, const std::string& facebookId = "") {
    return R"({"price": )" + std::to_string(price) + R"(, "quantity": )" + std::to_string(quantity) +
           R"(, "meta_id": ")" + good + R"(", "user_id": ")" + seller + R"(", "user_name": "Name )" + seller +
           R"(", "facebook_id": ")" + facebookId + R"("})";
  }
  // The manager holds the adverts, as after a reply.
  static void holdAdverts(const std::vector<std::string>& adverts) {
    std::string list;
    for (const std::string& one : adverts) list += (list.empty() ? "" : ",") + one;
    KWRef<KWMap> reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(R"({"newspaper": [)" + list + "]}"));
    ASSERT_TRUE(reply);
    mailbox()->loadFromServer(asKWArray(reply->getValueForKey("newspaper")));
  }
  // n adverts of sellers s0, s1, ...
  static void holdAdverts(int count) {
    std::vector<std::string> adverts;
    for (int i = 0; i < count; ++i) adverts.push_back(advert("s" + std::to_string(i)));
    holdAdverts(adverts);
  }
  // A sale of the good, seen now, with that much time left.
  static void runSale(const std::string& good, int quantity, int discount, int secondsLeft = 300) {
    const int64_t now = VGGameLoader::sharedInstance()->getServerTime();
    TKItemSaleModel* sale = sales()->checkAndGetActiveSaleItemData(true);
    sale->updateOfferValues(static_cast<int32_t>(now + 86400), secondsLeft, good, quantity, discount);
    sale->startOfferTime();
    ASSERT_TRUE(sale->isActive());
  }
  // The texts of the current language.
  void useTexts(const std::string& json) {
    script().useDesktop(javaside::kCoreHelper);
    KWLocaleManager::sharedInstance()->configure(app.writeFile("texts.json", json));
  }

  // The newspaper opened as the main controller opens it, its fetch failed for good, built.
  TKNewsPaperLayer* openNewspaper() {
    TKNewsPaperLayer* paper = TKNewsPaperLayer::getInstance();
    if (!paper) return nullptr;
    paper->setTag(kPopUpTagNewspaper);
    manager->addAndShowPopUp(paper);
    failFetches();
    app.step();
    return paper;
  }
  // Fails the newspaper fetches that wait, resends included.
  void failFetches() {
    for (size_t attempt = 0; attempt <= TKMailBoxManager::kMaxRetries; ++attempt) {
      const std::vector<javaside::JavaCall> fetches = newsFetches();
      if (fetches.size() <= attempt + fetchesBefore_) break;
      script().failFetch(fetches[attempt + fetchesBefore_].args[3].asInt(), 2);
      app.step();
    }
    fetchesBefore_ = newsFetches().size();
  }
  std::vector<javaside::JavaCall> newsFetches() {
    std::vector<javaside::JavaCall> found;
    for (const javaside::JavaCall& call : script().calls("fetch")) {
      const std::string url = call.args[0].asString();
      if (url.size() >= 5 && url.compare(url.size() - 5, 5, "/news") == 0) found.push_back(call);
    }
    return found;
  }

  static std::string text(engine::LabelTTF* label) { return label ? std::string(label->getString()) : "<none>"; }
  static bool shown(engine::Node* node) { return node && node->isVisible(); }
  // The file a sprite's texture came from, without its folder; "made" for one made in code.
  static std::string picture(engine::Sprite* sprite) {
    engine::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    if (!texture) return "none";
    const std::string& path = texture->getPath();
    if (path.empty()) return "made";
    return path.substr(path.rfind('/') + 1);
  }
  // Who a cell shows: the seller's name for an advert, "sale" for the sale look.
  static std::string shows(TKNewsCell* cell) {
    if (!cell) return "<no cell>";
    if (shown(cell->saleCellSpNode.get())) return "sale";
    return text(cell->userNameLabel.get());
  }
  // The names the visible cells of the page show, in position order.
  static std::vector<std::string> page(TKNewsPaperLayer* paper) {
    std::vector<std::string> names;
    for (int i = 0; i < paper->getCellCount(); ++i)
      if (paper->getCellAt(i)->isVisible()) names.push_back(shows(paper->getCellAt(i)));
    return names;
  }
  // A point on the screen inside the cell at that position.
  static engine::Point onCell(TKNewsPaperLayer* paper, int position) {
    TKNewsCell* cell = paper->getCellAt(position);
    const engine::Rect box = cell->boundingBox();
    return cell->getParent()->convertToWorldSpace(
        engine::Point(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2));
  }

  size_t fetchesBefore_ = 0;
  KWRef<TKStorage> barn;
  KWRef<TKStorage> silo;

 private:
  static KWRef<TKStorage> addBuilding(const char* cid, const char* key, tk_kObjectType type) {
    KWRef<TKStorage> record = KWMakeRef<TKStorage>(cid, GridPoint{18, 8}, key, type);
    record->setCurrentCapacity(100);
    TKGameState::sharedGameState()->getOwnFarmManager()->addObject(record.get(), type);
    return record;
  }

  void writeGoods() {
    const std::string path = app.folder() + "newspaper-goods.sqlite";
    {
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(3, "Goods", "1,6,0,0");
      b.categoriesTable(3)
          .category(3, 1, "barn goods", false, "1,2,0,0")
          .category(3, 2, "crops", false, "1,2,0,0")
          .category(3, 4, "outputs", false, "1,2,0,0");
      const std::vector<kVGLangugaeCode> en = {kVGLangugaeCodeEnglish};
      b.productsTable(3, 1, farmtest::ownColumnDeclarations<TKVGBarnProduct, VGProduct>(en));
      b.productsTable(3, 2, farmtest::ownColumnDeclarations<TKVGCropProduct, VGProduct>(en));
      b.productsTable(3, 4, farmtest::ownColumnDeclarations<TKVGOutputProducts, VGProduct>(en));
      b.sql("INSERT INTO store3cat1prods (_id, _name, storage_type_, _buy_buckets) VALUES (2, 'Feed', 1, '2,7');");
      b.sql("INSERT INTO store3cat2prods (_id, _name, storage_type_, _buy_buckets) VALUES"
            " (1, 'Wheat', 2, '1,3'), (2, 'Corn', 2, '1,7');");
      b.sql("INSERT INTO store3cat4prods (_id, _name, storage_type_, _buy_buckets) VALUES (2, 'Eggs', 1, '2,4');");
    }
    ASSERT_EQ(farmtest::readStoreAs<TKVGOperationsStore>(path, 3).code, kKWSqliteStatusOK);
  }
};

}  // namespace newspapertest
