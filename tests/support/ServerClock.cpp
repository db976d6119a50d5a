#include "ServerClock.h"

#include "KWMapI.h"
#include "VGConfigObject.h"
#include "VGConnectObject.h"
#include "VGGameLoader.h"
#include "VGUtil.h"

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
