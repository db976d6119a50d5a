/*
 * Sets the loader's server clock without a server reply, configuring the loader first if it has no
 * configuration object. The time must be stored before setServerTimeDiff, which works from it.
 */
#include "ServerClock.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "virtual_goods/loader/VGConfigObject.h"
#include "virtual_goods/loader/VGConnectObject.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/VGUtil.h"

namespace testsupport {

void synchroniseServerClock(int64_t serverTime) {
  VGGameLoader* loader = VGGameLoader::sharedInstance();
  if (loader->getConfigObj() == nullptr) {
    loader->configure<VGConnectObject, VGConfigObject>(kVGLangugaeCodeEnglish, loader->getLiableStores());
  }
  loader->getConfigObj()->setTime(static_cast<int32_t>(serverTime));
  loader->setServerTimeDiff();
}

}  // namespace testsupport
