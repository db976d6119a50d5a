// TKFarmStatsManager: fetches a farm's statistics into its record and posts the player's truck
// deliveries. One request at a time: a new one drops the one in flight, which then reports
// nothing, and so does a request of a released manager.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "virtual_goods/network/VGRequestHandlerDelegate.h"

class TKFarmStatsHandlerDelegate;
class TKFarmStatsModel;
class VGRequestHandler;

class TKFarmStatsManager : public KWObject, public VGRequestHandlerDelegate {
 public:
  static constexpr int kTagFetchStats = 1;
  static constexpr int kTagTruckDelivery = 2;

  TKFarmStatsManager();
  ~TKFarmStatsManager() override;

  // The statistics of the farm shown (the visited neighbour's in game mode 2); the delegate,
  // not retained, hears the outcome.
  void fetchFarmStatsFromServer(TKFarmStatsHandlerDelegate* delegate);
  // Posts one truck delivery of the player; its outcome is told to nobody.
  void postTruckDeliveryToServer();
  TKFarmStatsModel* getFarmStatsModel() const { return m_record.get(); }
  VGRequestHandler* getRequest() const { return m_request.get(); }

  void vgRequestSucess(VGRequestHandler* request) override;
  void vgRequestFailed(VGRequestHandler* request, unsigned int code) override;

 private:
  void releaseRequest();

  // Not retained: the popup that owns this manager, or null.
  TKFarmStatsHandlerDelegate* m_delegate = nullptr;
  KWRef<TKFarmStatsModel> m_record;
  KWRef<VGRequestHandler> m_request;
};
