// Shared set-up of the attribute window tests: the farm object fixture's store and farm scene, a
// crop category written per test, a barn and a silo, the app's version, plow patches placed on
// the farm, and a window opened over the selected object as the main controller opens it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/ServerClock.h"
#include "Classes/UI/AttributeWindow/TKAttributeWindow.h"
#include "Classes/Storage/TKBarnManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/UI/PopUpFramework/TKCustomClassLoader.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Notifications/TKNotificationManager.h"
#include "Classes/UI/Operations/TKOperation.h"
#include "Classes/Backend/Models/TKPllowPatch.h"
#include "Classes/Backend/Models/TKStorage.h"
#include "Classes/Storage/TKStorageController.h"
#include "Classes/Storage/TKStorageManager.h"
#include "Classes/Farm/TKUIObjectFactory.h"
#include "Classes/Farm/TKUIPllowPatch.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Catalogue/Goods/TKVGCropProduct.h"
#include "Classes/Catalogue/Goods/TKVGOperationsStore.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "platform/engine/Array.h"
#include "platform/engine/Scene.h"
#include "tests/farm_objects/FarmObjectsFixture.h"
#include "platform/java/JavaSide.h"

namespace attributewindow {

using farmtest::Cells;

constexpr int64_t kServerStart = 1000000;

inline int32_t serverNow() { return static_cast<int32_t>(VGGameLoader::sharedInstance()->getServerTime()); }
inline std::string cropKey(int id) { return "3_2_" + std::to_string(id); }

// One crop row: visible-from level, lowest app version, processing time, speed-up "currency,cost".
struct Crop {
  int level = 1;
  int minVersion = 1;
  int processing = 100;
  const char* speedUp = "1,10";
};

class AttributeWindowTest : public farmobjects::FarmObjectsTest {
 protected:
  void SetUp() override {
    FarmObjectsTest::SetUp();
    if (HasFatalFailure()) return;
    TKCustomClassLoader::loadAllCCBCustomClasses();
    // The app's version comes from the Java side.
    javaside::JavaSide::instance().installScripted();
    setAppVersion(2);
    // Late enough on the server clock for growths started long ago.
    testsupport::synchroniseServerClock(kServerStart);
    farms = TKGameState::sharedGameState()->getFarmManager();
    for (auto [cid, key, type] : {std::tuple{"3", farmobjects::kBarn, kObjectTypeBarn},
                                  std::tuple{"2", farmobjects::kSilo, kObjectTypeSilo}}) {
      KWRef<TKStorage> building = KWMakeRef<TKStorage>(cid, GridPoint{18, 8}, key, type);
      building->setCurrentCapacity(50);
      farms->addObject(building.get(), type);
    }
    user()->setLevel(5);
    controller->setShowShortagePopUp(true);
  }
  void TearDown() override {
    if (controller) controller->removeAttributeWindow(true, false);
    app.advanceSeconds(3, 100);
    sprites.clear();
    TKNotificationManager::purgeSharedInstance();
    TKStorageController::purgeSharedInstance();
    TKBarnManager::purgeSharedInstance();
    TKStorageManager::purgeSharedInstance();
    TKCentralStorageWrapper::purgeSharedInstance();
    TKLevelController::purgeSharedInstance();
    TKAnalyticsManager::purgeSharedInstance();
    FarmObjectsTest::TearDown();
    javaside::JavaSide::instance().uninstall();
  }

  static TKCentralStorageWrapper* storage() { return TKCentralStorageWrapper::sharedStorageWrapper(); }
  static TKUser* user() { return TKGameState::sharedGameState()->getUser(); }
  static void setAppVersion(float version) {
    javaside::JavaSide::instance().script().setReturn(javaside::kUtilHelper, "getAppVersion", version);
  }

  // Store 3 with the crops as category 2 (ids from 1) and nothing else.
  void writeCrops(const std::vector<Crop>& crops) {
    const std::vector<kVGLangugaeCode> en = {kVGLangugaeCodeEnglish};
    const std::string path = m_folder + "3.sqlite";
    std::remove(path.c_str());
    {
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(3, "Goods", "1,6,0,0");
      b.categoriesTable(3).category(3, 2, "Crops", false, "1,2,0,0");
      b.productsTable(3, 2, farmtest::ownColumnDeclarations<TKVGCropProduct, VGProduct>(en));
      int id = 0;
      for (const Crop& crop : crops) {
        insertRow(b, "store3cat2prods", ++id,
                  {{"storage_type_", "2"},
                   {"processing_time", std::to_string(crop.processing)},
                   {"total_states", "3"},
                   {"output_count", "1"},
                   {"speedup_cost", std::string("'") + crop.speedUp + "'"},
                   {"_visible_from_level", std::to_string(crop.level)},
                   {"_min_version", std::to_string(crop.minVersion)}});
      }
    }
    KWSqliteStatus status = farmtest::readStoreAs<TKVGOperationsStore>(path, 3);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  }

  // An empty patch on the farm at (x, 5).
  TKUIPllowPatch* placePatch(const std::string& cid, int x) {
    KWRef<TKPllowPatch> model = KWMakeRef<TKPllowPatch>(cid, GridPoint{x, 5}, farmobjects::kPatch, kObjectTypeCrop);
    farms->addObject(model.get(), kObjectTypeCrop);
    auto sprite = engine::RefPtr<TKUIObject>::adopt(TKUIObjectFactory::createUIObjectFromModelR(model.get(), layer));
    farmLayer->addChild(sprite.get());
    grid->updateObjectAreaGrid(sprite.get(), model->getLocation(), model->getSize(), layer);
    sprites.push_back(sprite);
    auto* patch = dynamic_cast<TKUIPllowPatch*>(sprite.get());
    EXPECT_NE(patch, nullptr);
    patch->replaceImagewithCCbi(false);
    patch->populteCropState("");
    return patch;
  }
  // A patch with the crop planted the seconds ago.
  TKUIPllowPatch* growingPatch(const std::string& cid, int x, const std::string& crop, int32_t plantedAgo) {
    TKUIPllowPatch* patch = placePatch(cid, x);
    auto* model = static_cast<TKPllowPatch*>(patch->getobjectModel());
    model->setCropKey(crop);
    model->setCurrentState(kPatchStatePlanted);
    model->setHarvestTime(serverNow() - plantedAgo);
    return patch;
  }

  // Selects the object and opens a window for it in the farm scene, as a tap does.
  TKAttributeWindow* open(TKUIObject* object) {
    controller->setSelectedObject(object);
    controller->createAttributeWindow(controller->getMainScene(), engine::Point(0, 0));
    TKAttributeWindow* window = controller->getAttributeWindow();
    EXPECT_NE(window, nullptr);
    return window;
  }

  // Keys of the icons shown, in order, with their positions.
  static std::vector<TKOperation*> icons(TKAttributeWindow* window) {
    std::vector<TKOperation*> out;
    engine::Array* shown = window->getOperationSprites();
    for (unsigned i = 0; i < shown->count(); ++i) out.push_back(static_cast<TKOperation*>(shown->objectAtIndex(i)));
    return out;
  }
  static std::vector<std::string> iconKeys(TKAttributeWindow* window) {
    std::vector<std::string> out;
    for (TKOperation* icon : icons(window)) out.push_back(icon->getKey());
    return out;
  }
  static std::vector<engine::Point> iconPositions(TKAttributeWindow* window) {
    std::vector<engine::Point> out;
    for (TKOperation* icon : icons(window)) out.push_back(icon->getPosition());
    return out;
  }

  TKFarmManager* farms = nullptr;
  std::vector<engine::RefPtr<TKUIObject>> sprites;
};

}  // namespace attributewindow
