// Shared set-up of the operation icon tests: the farm object fixture's store and farm scene, a
// goods store (bread, feed, an egg, two seeds, the dynamite and the axe) on a manual server
// clock, a barn and a silo with room, the pictures an icon needs in the app's folder, the farm
// layer moved so that cell (10, 20) is at the screen's centre, analytics events recorded by the
// scripted Java side, and helpers that make icons and put fingers on cells.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ServerClock.h"
#include "Classes/Common/Settings/Settings.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/UI/AttributeWindow/TKAttributeWindow.h"
#include "Classes/Storage/TKBarnManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/PopUpFramework/TKCustomClassLoader.h"
#include "Classes/UI/Operations/TKOperation.h"
#include "Classes/Backend/Models/TKStorage.h"
#include "Classes/Storage/TKStorageController.h"
#include "Classes/Storage/TKStorageManager.h"
#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"
#include "Classes/Catalogue/Goods/TKVGCropProduct.h"
#include "Classes/Catalogue/Goods/TKVGObstacleProduct.h"
#include "Classes/Catalogue/Goods/TKVGOperationsStore.h"
#include "services/tessera/TesseraX.h"
#include "platform/engine/Image.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "tests/farm_objects/FarmObjectsFixture.h"
#include "platform/java/JavaSide.h"
#include "platform/java/Script.h"

namespace operations {

constexpr const char* kBread = "3_1_1";
constexpr const char* kEgg = "3_1_3";
constexpr const char* kFeed = "3_1_2";
constexpr const char* kSeed = "3_2_1";
constexpr const char* kLockedSeed = "3_2_2";
constexpr const char* kDynamite = "3_5_1";
constexpr const char* kAxe = "3_5_2";
constexpr int kLockedSeedLevel = 9;
constexpr const char* kIconImage = "icon.png";
constexpr int32_t kNow = 1700000000;

// Writes a w x h opaque PNG; false when it could not.
inline bool writePicture(const std::string& path, int w, int h) {
  std::vector<unsigned char> rgba(static_cast<size_t>(w * h * 4), 255);
  engine::RefPtr<engine::Image> image = engine::RefPtr<engine::Image>::adopt(new engine::Image());
  return image->initWithRawData(rgba.data(), rgba.size(), w, h, 8) && image->saveToPNG(path);
}

class OperationsTest : public farmobjects::FarmObjectsTest {
 protected:
  void SetUp() override {
    FarmObjectsTest::SetUp();
    if (HasFatalFailure()) return;
    // Analytics events reach the partner SDK's Java helper, where the script records them.
    savedHooks = TKAnalyticsHooks::shared();
    TKAnalyticsHooks::shared().tesseraIntegrated = [] { return true; };
    script = &javaside::JavaSide::instance().installScripted();
    // The information box and the shortage popups are read from their layout documents.
    TKCustomClassLoader::loadAllCCBCustomClasses();
    ASSERT_TRUE(writePicture(app.folder() + kIconImage, 40, 40));
    ASSERT_TRUE(writePicture(app.folder() + TKOperation::kCountBadgeImage, 20, 10));
    testsupport::synchroniseServerClock(kNow);
    writeGoods();
    for (auto [cid, key, type] : {std::tuple{"3", farmobjects::kBarn, kObjectTypeBarn},
                                  std::tuple{"2", farmobjects::kSilo, kObjectTypeSilo}}) {
      KWRef<TKStorage> building = KWMakeRef<TKStorage>(cid, GridPoint{18, 8}, key, type);
      building->setCurrentCapacity(50);
      TKGameState::sharedGameState()->getFarmManager()->addObject(building.get(), type);
    }
    // Cell (10, 20) at the screen's centre.
    const engine::Point at = cellPoint(makeGridPoint(10, 20));
    farmLayer->setPosition(farmLayer->getPosition() + engine::Point(480, 320) - at);
    controller->setShowShortagePopUp(true);
  }
  void TearDown() override {
    icons.clear();
    app.advanceSeconds(3, 100);  // fly effects land and let go of themselves
    TKStorageController::purgeSharedInstance();
    TKBarnManager::purgeSharedInstance();
    TKStorageManager::purgeSharedInstance();
    TKAnalyticsManager::purgeSharedInstance();
    TesseraX::purgeSharedInstance();
    FarmObjectsTest::TearDown();
    TKCentralStorageWrapper::purgeSharedInstance();
    if (script) javaside::JavaSide::instance().uninstall();
    TKAnalyticsHooks::shared() = savedHooks;
  }

  // The analytics events of the id sent so far, each as its "items" list in JSON.
  std::vector<std::string> eventItems(const std::string& eventId) const {
    std::vector<std::string> out;
    for (const javaside::JavaCall& call : script->calls("reportEventWithParams")) {
      if (call.args.size() < 2 || call.args[0].asString() != eventId) continue;
      KWRef<KWMap> fields = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(call.args[1].asString()));
      KWArray* items = fields ? dynamic_cast<KWArray*>(fields->getValueForKey("items")) : nullptr;
      out.push_back(items ? KWJsonUtil::getStringFromArray(items) : "");
    }
    return out;
  }

  static TKCentralStorageWrapper* storage() { return TKCentralStorageWrapper::sharedStorageWrapper(); }

  // The design point a finger puts on the centre of a cell.
  engine::Point cellPoint(GridPoint cell) const {
    const engine::Point local = Settings::getPositionAt(layer, cell) + engine::Point(0, 16);
    return layer->convertToWorldSpace(local);
  }

  // Puts a made icon in the scene at (200, 120), as the window does; the test holds it too.
  template <class Icon>
  Icon* show(Icon* icon, engine::Node* parent = nullptr) {
    icons.push_back(engine::RefPtr<TKOperation>::adopt(icon));
    (parent ? parent : controller->getMainScene())->addChild(icon);
    return icon;
  }
  // A point of the icon's anchor-relative space on the screen.
  static engine::Point onIcon(TKOperation* icon, float dx = 0, float dy = 0) {
    return icon->convertToWorldSpaceAR(engine::Point(dx, dy));
  }
  // An open attribute window in the scene, as the controller keeps it.
  TKAttributeWindow* openWindow() {
    controller->createAttributeWindow(controller->getMainScene(), engine::Point(0, 0));
    TKAttributeWindow* window = controller->getAttributeWindow();
    EXPECT_NE(window, nullptr);
    return window;
  }
  TKInformationBox* informationBox() const {
    TKControlLayer* hud = TKControlLayer::existingControlLayer();
    return hud ? hud->getInformationBox() : nullptr;
  }

  std::vector<engine::RefPtr<TKOperation>> icons;
  javaside::Script* script = nullptr;
  TKAnalyticsHooks savedHooks;

 private:
  void writeGoods() {
    const std::vector<kVGLangugaeCode> en = {kVGLangugaeCodeEnglish};
    const std::string path = m_folder + "3.sqlite";
    {
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(3, "Goods", "1,6,0,0");
      b.categoriesTable(3)
          .category(3, 1, "Goods", false, "1,2,0,0")
          .category(3, 2, "Crops", false, "1,2,0,0")
          .category(3, 5, "Tools", false, "1,2,0,0");
      b.productsTable(3, 1, farmtest::ownColumnDeclarations<TKVGBarnProduct, VGProduct>(en));
      insertRow(b, "store3cat1prods", 1, {{"storage_type_", "1"}, {"processing_time", "60"}, {"output_count", "1"}});
      for (int id : {2, 3}) insertRow(b, "store3cat1prods", id, {{"storage_type_", "1"}});
      b.productsTable(3, 2, farmtest::ownColumnDeclarations<TKVGCropProduct, VGProduct>(en));
      insertRow(b, "store3cat2prods", 1,
                {{"storage_type_", "2"}, {"processing_time", "100"}, {"total_states", "3"}, {"output_count", "2"}});
      insertRow(b, "store3cat2prods", 2,
                {{"storage_type_", "2"}, {"processing_time", "100"}, {"total_states", "3"}, {"output_count", "2"},
                 {"_visible_from_level", std::to_string(kLockedSeedLevel)}});
      b.productsTable(3, 5, farmtest::ownColumnDeclarations<TKVGObstacleProduct, VGProduct>(en));
      for (int id : {1, 2}) insertRow(b, "store3cat5prods", id, {{"storage_type_", "1"}});
    }
    KWSqliteStatus status = farmtest::readStoreAs<TKVGOperationsStore>(path, 3);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  }
};

}  // namespace operations
