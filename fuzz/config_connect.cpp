// The configuration and the connect replies: any JSON text read as the reply map and handed to
// the game's reply objects, then everything a caller may ask of them.
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzEnvironment.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Loader/TKConfigObject.h"
#include "Classes/Loader/TKConnectObject.h"
#include "virtual_goods/loader/VGGameLoader.h"

// Feeds one input to two reply objects in turn, first the configuration and then the connect
// reply, and calls their getters for results it throws away. What counts is that no call crashes
// on odd content. Input that gives no map skips both objects but still reaches endInput, which
// pairs with setUp.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzenv::setUp();
  static bool storesSet = false;
  // The loader is a shared instance that outlives one input, so its stores are set once per
  // process.
  if (!storesSet) {
    KWRef<KWMapI> stores = KWMakeRef<KWMapI>();
    for (int id = 1; id <= 3; ++id) stores->setKeyValue(id, KWMakeRef<KWInt>(id).get());
    VGGameLoader::sharedInstance()->setLiableStores(stores.get());
    storesSet = true;
  }
  const char* text = reinterpret_cast<const char*>(data);
  // The input has no terminating zero, so its size is passed along.
  auto reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(text, size));
  if (reply) {
    KWRef<TKConfigObject> config = KWMakeRef<TKConfigObject>();
    config->populate(reply.get());
    // Stores 1 to 3 were set above, so 0 and 4 ask for ids just outside them.
    for (int id = 0; id <= 4; ++id) {
      (void)config->getVersionForStoreId(id);
      (void)config->getFileNameForStoreId(id);
    }
    (void)config->getResourcesUrl();
    (void)config->getStoresUrl();
    config->freeMe();

    KWRef<TKConnectObject> connect = KWMakeRef<TKConnectObject>();
    connect->populate(reply.get());
    connect->updateScores(reply.get());
    for (int type = -1; type <= 8; ++type) {
      (void)connect->getMaxValueForScoreType(type, -1);
      (void)connect->getScoresForScoreType(type, -1);
    }
    (void)connect->getInviteCode();
    connect->freeMe();
  }
  fuzzenv::endInput();
  return 0;
}
