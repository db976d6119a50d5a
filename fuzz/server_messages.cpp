// The server's user messages of the configuration reply ("game_messages") and the awards of the
// connect ("awards"), any JSON text read as the reply map and handed to the game's readers, then
// everything a caller asks of them.
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzEnvironment.h"
#include "Classes/UI/Awards/TKAwardManager.h"
#include "Classes/UI/UserMessagePopUp/TKUserMessageManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "platform/engine/Ref.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzenv::setUp();
  auto reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(reinterpret_cast<const char*>(data), size));
  if (reply) {
    if (auto* messages = dynamic_cast<KWArray*>(reply->getValueForKey("game_messages"))) {
      TKUserMessageManager* manager = TKUserMessageManager::sharedInstance();
      manager->loadMetaFromServerJson(messages);
      manager->updateMessagesWithImagePath();
      (void)manager->getAvailableMessage();
      (void)manager->getCurrentActiveMessage(false);
      (void)manager->getCurrentActiveMessage(true);
      (void)manager->isUserMessageAvailable(false);
      (void)manager->getMetaModel(reply->getStringValueForKey("id", ""));
      TKUserMessageManager::purgeSharedInstance();
    }
    if (auto* awards = dynamic_cast<KWArray*>(reply->getValueForKey("awards"))) {
      auto manager = engine::RefPtr<TKAwardManager>::adopt(new TKAwardManager());
      const auto stamp = static_cast<uint32_t>(reply->getLongLongValueForKey("updated", 0));
      manager->loadAwardsFromServerArray(awards, stamp);
      manager->collectAfterLoad();
      (void)manager->getOfferBucks();
      (void)manager->getOfferCoins();
      (void)manager->takePopUpDue();
    }
  }
  fuzzenv::endInput();
  return 0;
}
