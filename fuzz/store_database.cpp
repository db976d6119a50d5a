// Catalogue store databases: any bytes as the store file of each of the game's stores, opened and
// parsed by the catalogue as the loader does, then the catalogue's tables freed again.
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzEnvironment.h"
#include "Classes/Loader/TKGameLoader.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/catalogue/VGObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzenv::setUp();
  for (int storeId = 1; storeId <= 3; ++storeId) {
    const std::string path = VGLoadUtil::getStorePathForId(storeId);
    if (!fuzzenv::writeFile(path, data, size)) return 0;
    (void)TKGameLoader::sharedTKGameLoader()->startStorePopulateForStore(storeId);
    VGObject::freeAccessMap();
  }
  fuzzenv::endInput();
  return 0;
}
