// TKGiftManager: the gift box calls and the server's gift boxes.
#include "TKGiftManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"

void TKGiftManager::handleGiftBoxTapped(const std::string& clientId) {
  KWLog::log("\n LOG: TKGiftManager:: gift box tapped %s", clientId.c_str());
}

void TKGiftManager::handleGiftBoxRemoved() { KWLog::log("\n LOG: TKGiftManager:: gift box removed"); }

bool TKGiftManager::loadFromServer(KWArray* giftBoxes) {
  if (!giftBoxes || giftBoxes->count() == 0) return false;
  m_giftBoxes = KWRef<KWArray>::retain(giftBoxes);
  return true;
}
