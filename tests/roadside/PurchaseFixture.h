// Shared set-up of the stall purchase tests: the stall tests' player and store, a good of the barn
// (store 3) with a barn on the own farm, analytics events read back from the partner SDK, and a
// visit to n5's stall whose slots the test gives.
#pragma once

#include <string>
#include <vector>

#include "Classes/Backend/Models/TKStorage.h"
#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"
#include "Classes/Catalogue/Goods/TKVGOperationsStore.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Storage/TKBarnManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/Storage/TKStorageController.h"
#include "Classes/Storage/TKStorageManager.h"
#include "Classes/UI/RoadSideShop/TKShopGameStateHandler.h"
#include "Classes/UI/RoadSideShop/TKShopGameStateManager.h"
#include "KitewingSuite/DialogUI/KWDialogView.h"
#include "StallFixture.h"
#include "platform/engine/LabelTTF.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "services/tessera/TesseraX.h"

namespace stalltest {

// A good of the barn, visible from level 1.
constexpr const char* kBarnGood = "3_1_1";

class PurchaseTest : public StallTest {
 protected:
  void SetUp() override {
    StallTest::SetUp();
    savedHooks_ = TKAnalyticsHooks::shared();
    TKAnalyticsHooks::shared().tesseraIntegrated = [] { return true; };
    TKAnalyticsHooks::shared().commonFieldsR = []() -> KWMap* { return new KWMap(); };
    readGoodsStore();
    barn_ = KWMakeRef<TKStorage>("3", GridPoint{18, 8}, "1_7_1", kObjectTypeBarn);
    barn_->setCurrentCapacity(100);
    state()->getOwnFarmManager()->addObject(barn_.get(), kObjectTypeBarn);
    TKDeltaManager::sharedDeltaManager()->resetDelta();
  }
  void TearDown() override {
    barn_.reset();
    TKStorageController::purgeSharedInstance();
    TKBarnManager::purgeSharedInstance();
    TKStorageManager::purgeSharedInstance();
    TKAnalyticsManager::purgeSharedInstance();
    TesseraX::purgeSharedInstance();
    TKAnalyticsHooks::shared() = savedHooks_;
    StallTest::TearDown();
  }

  static TKShopGameStateManager* purchases() { return state()->getShopStateManager(); }
  static TKCentralStorageWrapper* storage() { return TKCentralStorageWrapper::sharedStorageWrapper(); }
  static TKUser* player() { return state()->getUser(); }
  static TKDeltaManager* delta() { return TKDeltaManager::sharedDeltaManager(); }
  static int restarts() { return TKGameRestartManager::getSharedInstance()->getRestartRequestCount(); }

  // A visit to n5's stall with the slots of the server list.
  bool visitWithSlots(const std::string& items) {
    if (!visitStall()) return false;
    KWRef<KWMap> holder = listOf(items);
    return shops()->loadFromServer(list(holder));
  }

  // What the stall popup does before it hands a purchase on: coins paid, goods stored, slot empty.
  static void buyLocally(TKShopSlotModel* slot) {
    player()->setCoins(player()->getCoins() - static_cast<int32_t>(slot->getPrice()));
    storage()->addItem(slot->getMetaId(), slot->getQuantity());
    slot->setStatus(kShopSlotStatusEmpty);
  }

  // The ids of the events the partner SDK got.
  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const javaside::JavaCall& call : script().calls("reportEventWithParams")) out.push_back(call.args[0].asString());
    return out;
  }

  std::string label(KWDialogView* dialog, const char* member) {
    auto* node = dynamic_cast<engine::LabelTTF*>(app.findByMember(member, dialog));
    return node ? node->getString() : "(no label)";
  }
  // The handler's dialog on screen: title, message and button, or "(none)".
  std::string shownDialog(TKShopGameStateHandler* handler) {
    KWDialogView* dialog = handler ? handler->getDialog() : nullptr;
    if (!dialog || !dialog->getParent()) return "(none)";
    return label(dialog, "title_") + " | " + label(dialog, "message_") + " | " + label(dialog, "centerButtonLabel_");
  }

 private:
  void readGoodsStore() {
    const std::string path = tempDir() + "3.sqlite";
    {
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(3, "Goods");
      b.categoriesTable(3).category(3, 1, "goods", false);
      const std::vector<kVGLangugaeCode> en = {kVGLangugaeCodeEnglish};
      b.productsTable(3, 1, farmtest::ownColumnDeclarations<TKVGBarnProduct, VGProduct>(en));
      b.sql("INSERT INTO store3cat1prods (_id, _name, _visible_from_level, storage_type_) VALUES (1, 'milk', 1, 1)");
    }
    const KWSqliteStatus status = farmtest::readStoreAs<TKVGOperationsStore>(path, 3);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  }

  TKAnalyticsHooks savedHooks_;
  KWRef<TKStorage> barn_;
};

}  // namespace stalltest
