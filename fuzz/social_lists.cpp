// The social lists as the game reads them: a page of friends and followers ("social_users"),
// players' levels ("users"), needy friends ("needy") and helpers ("helpers"), any JSON text read
// as the reply map; each entry becomes the game's social model.
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzEnvironment.h"
#include "Classes/Social/TKSocialModelTwo.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzenv::setUp();
  auto reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(reinterpret_cast<const char*>(data), size));
  if (reply) {
    for (const char* list : {"social_users", "users", "needy", "helpers"}) {
      auto* entries = dynamic_cast<KWArray*>(reply->getValueForKey(list));
      if (!entries) continue;
      for (KWObject* element : *entries) {
        auto* entry = dynamic_cast<KWMap*>(element);
        if (!entry) continue;
        KWRef<TKSocialModelTwo> model = KWMakeRef<TKSocialModelTwo>();
        model->populate(entry);
        (void)model->getUserName();
        (void)model->getRelationType();
      }
    }
    (void)reply->getStringValueForKey("cursor", "");
    (void)reply->getBoolValueForKey("has_more", false);
  }
  fuzzenv::endInput();
  return 0;
}
