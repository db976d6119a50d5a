// TKUIRoadsideShop: the farm sprite of the roadside stall. Here so far: the base sprite with the placed objects'
// drawing order, registered with the main controller while it exists; the kind's own pictures,
// taps, timers and the sold-slot refresh are not built yet.
#pragma once

#include "Classes/Farm/TKUIObject.h"

class KWArray;

class TKUIRoadsideShop : public TKUIObject {
 public:
  TKUIRoadsideShop(TKObject* model, const engine::Point& position);
  ~TKUIRoadsideShop() override;

  // The server's sold slots; the slots are not built yet, so the news is only counted.
  void itemsSoldedNotification(KWArray* soldItems);
  int getSoldNotificationCount() const { return m_soldNotifications; }

 private:
  int m_soldNotifications = 0;
};
