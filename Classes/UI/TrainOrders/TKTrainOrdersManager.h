// TKTrainOrdersManager: the train, its station and the train orders; one per farm.
// Not built yet: the train model (the record is kept as read), the orders request (only counted),
// the station and train sprites and their taps, help on orders and the post-reply updates.
#pragma once

#include "Classes/Farm/GridPoint.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

class TKTrainOrdersManager : public engine::Ref {
 public:
  TKTrainOrdersManager() = default;

  // Takes the train's record; true.
  bool populateTrainModel(KWMap* train);
  // Requests the train orders from the server.
  void sendServerCallToLoadOrders() { ++m_orderRequests; }
  // The train does not run yet: it never moves during the tutorial and takes no tap.
  bool isTrainMovingDuringTutorial() const { return false; }
  bool handleSpecialObjsSingleTouchEvent(GridPoint, const engine::Point&) { return false; }

  KWMap* getServerTrain() const { return m_train.get(); }
  int getOrderRequestCount() const { return m_orderRequests; }

  // Applies the train-order help of a post reply. Not built yet: the last list is kept.
  void handleServerUpdates(KWArray* updates) { m_updates = KWRef<KWArray>::retain(updates); }
  KWArray* getLastServerUpdates() const { return m_updates.get(); }

 private:
  KWRef<KWMap> m_train;
  KWRef<KWArray> m_updates;
  int m_orderRequests = 0;
};
