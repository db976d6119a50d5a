// TKTrainOrdersHelpManager: the help records of one farm's train orders, a help manager.
// Not built yet: asking for help, helping a neighbour's order, withdrawing one or all requests,
// the build gate and the replies; here only the records and their look-ups.
#pragma once

#include <string>

#include "Classes/Social/TKAskHelpManager.h"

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
  // The order of that id on the farm shown now (lent), or null.
  static TKTrainOrderModel* getTrainOrderModelByOrderId(const std::string& orderId);
};
