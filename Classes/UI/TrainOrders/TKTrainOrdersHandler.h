// TKTrainOrdersHandler: one of the train's two requests to the game server: the load of a farm's
// orders (the visited neighbour's while visiting) or the post of the player's train points. A
// failure is tried again twice, except the server's refusals 1013 to 1016; the delegate hears
// only of a loaded orders list.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKTrainOrdersHandlerDelegate.h"
#include "platform/engine/Ref.h"
#include "virtual_goods/network/VGRequestHandlerDelegate.h"

class KWMap;
class VGRequestHandler;

class TKTrainOrdersHandler : public KWObject, public VGRequestHandlerDelegate {
 public:
  enum Status : int { kStatusNew = 0, kStatusSucceeded = 1, kStatusFailed = 2, kStatusInFlight = 3 };
  enum Tag : int { kTagLoadOrders = 0, kTagPostPoints = 3 };
  // Tries after the first one for a failure other than the refusals.
  static constexpr int kRetries = 2;

  TKTrainOrdersHandler();
  ~TKTrainOrdersHandler() override;

  // Watched, not retained: it reads null once the delegate is gone.
  void setDelegate(TKTrainOrdersHandlerDelegate* delegate) {
    m_delegate = engine::WeakPtr<TKTrainOrdersHandlerDelegate>(delegate);
  }
  TKTrainOrdersHandlerDelegate* getDelegate() const { return m_delegate.get(); }

  // GET "user/<id>/train/orders"; nothing while a request is in flight. In game mode 2 without a
  // neighbour nothing is sent and the handler stays in flight.
  void sendRequestToServer();
  // POST "<id>/rank/post_points" with {"points"}; nothing while a request is in flight.
  void postTrainPointsToServer();

  void vgRequestSucess(VGRequestHandler* request) override;
  void vgRequestFailed(VGRequestHandler* request, unsigned int code) override;

  int getStatus() const { return m_status; }
  int getRetryCount() const { return m_retryCount; }
  // The body of the last points post (lent), or null.
  KWMap* getPostedParameters() const { return m_parameters.get(); }

 private:
  void start(const std::string& path, Tag tag, KWMap* body);
  void dropRequest();

  int m_retryCount = 0;
  KWRef<KWMap> m_parameters;
  engine::WeakPtr<TKTrainOrdersHandlerDelegate> m_delegate;
  KWRef<VGRequestHandler> m_request;
  int m_status = kStatusNew;
};
