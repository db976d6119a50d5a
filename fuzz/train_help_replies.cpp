// The train help replies as the game reads them: the help records ("train_help"), the friends'
// fills in a post reply ("server_updates"."train_orders_updates") and the order a refused fill
// carries ("action_data"."helped_info"), any JSON text read as the reply map.
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzEnvironment.h"
#include "Classes/Backend/Models/TKTrainOrderModel.h"
// The help manager's header names its owner, whose whole type its inline setter needs.
#include "Classes/UI/TrainOrders/TKTrainOrdersManager.h"
#include "Classes/UI/TrainOrders/TKTrainOrdersHelpManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "platform/engine/Ref.h"

namespace {

void readOrder(KWMap* map) {
  if (!map) return;
  KWRef<TKTrainOrderModel> order = KWMakeRef<TKTrainOrderModel>();
  if (order->populateModel(map)) (void)order->getOrderId();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzenv::setUp();
  auto reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(reinterpret_cast<const char*>(data), size));
  if (reply) {
    auto help = engine::RefPtr<TKTrainOrdersHelpManager>::adopt(new TKTrainOrdersHelpManager());
    if (auto* records = dynamic_cast<KWArray*>(reply->getValueForKey("train_help"))) {
      help->loadFromServer(records);
      for (KWObject* element : *records)
        if (auto* map = dynamic_cast<KWMap*>(element))
          (void)help->getTrainHelpModelByOrderId(map->getStringValueForKey("cid", ""));
    }
    if (auto* updates = dynamic_cast<KWMap*>(reply->getValueForKey("server_updates"))) {
      if (auto* fills = dynamic_cast<KWArray*>(updates->getValueForKey("train_orders_updates"))) {
        help->loadFromServer(fills);
        for (KWObject* element : *fills) readOrder(dynamic_cast<KWMap*>(element));
      }
    }
    if (auto* action = dynamic_cast<KWMap*>(reply->getValueForKey("action_data")))
      readOrder(dynamic_cast<KWMap*>(action->getValueForKey("helped_info")));
  }
  fuzzenv::endInput();
  return 0;
}
