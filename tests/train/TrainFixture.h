// Shared set-up of the train tests: the posting tests' loaded player u77 (level 1) on the farm
// scene with the scripted Java side, the train's catalogues when a test asks for them, and
// helpers that read the pending change set.
#pragma once

#include <string>

#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "TrainCatalogue.h"
#include "tests/posting/PostingFixture.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace traintest {

class TrainTest : public postingtests::PostingTest {
 protected:
  void TearDown() override {
    VGObject::freeAccessMap();
    PostingTest::TearDown();
  }

  static TKTrainOrdersManager* manager() { return state()->getOwnTrainOrdersManager(); }
  void useConstants(const std::string& json) { readTrainConstants(tempDir(), json); }
  void useGoods(const std::vector<Good>& goods) { readGoods(tempDir(), goods); }
  static void setLevel(int level) { state()->getUser()->setLevel(level); }

  // The pending change list or record of the section.
  static KWArray* pendingList(const char* section) {
    return asKWArray(TKDeltaManager::sharedDeltaManager()->getPutMap()->getValueForKey(section));
  }
  static KWMap* pendingRecord(const char* section) {
    return asKWMap(TKDeltaManager::sharedDeltaManager()->getPutMap()->getValueForKey(section));
  }
};

}  // namespace traintest
