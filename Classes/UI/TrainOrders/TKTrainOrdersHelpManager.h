// TKTrainOrdersHelpManager: the help records of one farm's train orders, a help manager.
// Here so far: the records and their look-ups, and the least form of the calls a fill and the
// train's departure make: what a visitor's fill gave is kept for its undo, an owner's fill ends
// the order's record, and a withdrawal of all requests builds none. Not built yet: the requests
// (ask, help, withdraw one or all), the build gate and the replies.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Social/TKAskHelpManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class KWArray;
class KWMap;
class TKTrainOrderModel;
class TKTrainOrdersHelpModel;

class TKTrainOrdersHelpManager : public TKAskHelpManager {
 public:
  TKTrainOrdersHelpManager() = default;

  // Appends a record in status 1 for every order in state 1 of the orders map (product key to
  // orders); existing records stay.
  void populateModelsFromTrainOrders(KWMap* ordersByProductKey);
  // Appends a record for each map that reads; true.
  bool loadFromServer(KWArray* maps) override;

  // The first record of the order id (lent), or null.
  TKTrainOrdersHelpModel* getTrainHelpModelByOrderId(const std::string& orderId) const;
  TKTrainOrdersHelpModel* getTrainHelpModelByOrderModel(TKTrainOrderModel* order) const;
  // A visitor filled the neighbour's order: what the fill gave and took, kept under the order id
  // for the undo of a refused fill. The request to the server is not built yet.
  void helpNeighborOrder(TKTrainOrderModel* order, int gemUsed, int levelBefore, int64_t experienceBefore);
  // What a visitor's fill of the order gave (lent), or null: "meta_id", "count", "reward_coins",
  // "reward_train_points", "reward_xps", "gem_used", "user_level", "user_xps".
  KWMap* getNeighbourFillForOrderId(const std::string& orderId) const;
  // The owner filled the order: its record, if any, is finished (status 4), so no later help
  // update changes the order. The request to the server is not built yet.
  void removeHelpRequiredTrainOrder(TKTrainOrderModel* order, bool fromServer, int gemUsed);
  // Withdraws the requests of the orders of the run; true when a request was built and its
  // reply will come. None is built yet: false.
  bool cancelAllHelpsOnOrders(KWArray* orderIds, int sessionNum);

  // The order of that id on the farm shown now (lent), or null.
  static TKTrainOrderModel* getTrainOrderModelByOrderId(const std::string& orderId);

 private:
  KWRef<KWMap> m_neighbourFills;
};
