// TKGiftManager: the gift box calls.
#include "TKGiftManager.h"

#include "KWLog.h"

void TKGiftManager::handleGiftBoxTapped(const std::string& clientId) {
  KWLog::log("\n LOG: TKGiftManager:: gift box tapped %s", clientId.c_str());
}

void TKGiftManager::handleGiftBoxRemoved() { KWLog::log("\n LOG: TKGiftManager:: gift box removed"); }
