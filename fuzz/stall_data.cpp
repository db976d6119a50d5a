// The roadside stall's data as the game reads it: the slots of a stall ("shop_items", the owner's
// or a neighbour's), the sold slots of a post reply and the newspaper's adverts ("newspaper"),
// any JSON text read as the reply map.
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzEnvironment.h"
#include "Classes/Backend/Models/TKShopSlotModel.h"
#include "Classes/UI/NewsPaper/TKNewsModel.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"

namespace {

void readSlots(KWArray* slots) {
  if (!slots) return;
  for (KWObject* element : *slots) {
    auto* map = dynamic_cast<KWMap*>(element);
    KWRef<TKShopSlotModel> slot = KWMakeRef<TKShopSlotModel>();
    if (!map || !slot->populate(map)) continue;
    FUZZ_CHECK(!slot->getMetaId().empty() && !slot->getClientId().empty(), "a slot without its ids was taken");
    FUZZ_CHECK(slot->getStatus() >= kShopSlotStatusEmpty && slot->getStatus() <= kShopSlotStatusOnSale,
               "a slot status outside 1 to 4 was taken");
    (void)slot->getAsJSON();
    KWRef<TKShopSlotModel> copy = KWMakeRef<TKShopSlotModel>();
    copy->populate(slot.get());
    slot->clearSale();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzenv::setUp();
  auto reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(reinterpret_cast<const char*>(data), size));
  if (reply) {
    readSlots(dynamic_cast<KWArray*>(reply->getValueForKey("shop_items")));
    if (auto* updates = dynamic_cast<KWMap*>(reply->getValueForKey("server_updates")))
      readSlots(dynamic_cast<KWArray*>(updates->getValueForKey("shop_items")));
    if (auto* adverts = dynamic_cast<KWArray*>(reply->getValueForKey("newspaper"))) {
      for (KWObject* element : *adverts) {
        KWRef<TKNewsModel> advert = KWMakeRef<TKNewsModel>();
        if (auto* map = dynamic_cast<KWMap*>(element)) advert->populate(map);
        (void)advert->getMetaId();
        (void)advert->getPrice();
        (void)advert->getQuantity();
      }
    }
  }
  fuzzenv::endInput();
  return 0;
}
