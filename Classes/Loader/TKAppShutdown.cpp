#include "TKAppShutdown.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "TKSingletons.h"
#include "virtual_goods/loader/VGGameLoader.h"

void TKAppShutdown::run() {
  KWLog::log("\n LOG: app shutting down");
  // No request may report into the loader once it is gone.
  VGGameLoader::sharedInstance()->resetGameLoader();
  // Highest layer first; the settings store goes last of all, writing what a persist still waits
  // to write and joining its worker.
  TKSingletons::destroyAll();
}
