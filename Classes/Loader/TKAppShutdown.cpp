#include "TKAppShutdown.h"

#include "KWLog.h"
#include "KWUserDefaults.h"
#include "VGGameLoader.h"

void TKAppShutdown::run() {
  KWLog::log("\n LOG: app shutting down");
  // No request may report into the loader once it is gone.
  VGGameLoader::sharedInstance()->resetGameLoader();
  // Writes what a persist still waits to write, then joins the worker.
  KWUserDefaults::purgeSharedInstance();
}
