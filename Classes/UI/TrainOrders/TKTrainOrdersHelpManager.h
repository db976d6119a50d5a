// TKTrainOrdersHelpManager: the help records of one farm's train orders and their requests to
// the game server (ask for help, help a neighbour's order, withdraw one or all requests), built
// after the pending game-state changes are taken and queued on the help manager's queue; the
// replies go to the train orders manager that owns it.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Social/TKAskHelpManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKTrainOrdersHelpModel.h"
#include "platform/engine/Ref.h"

class KWArray;
class KWMap;
class TKTrainOrderModel;
class TKTrainOrdersManager;

class TKTrainOrdersHelpManager : public TKAskHelpManager {
 public:
  // How often the build gate looks again while posting is disabled.
  static constexpr float kGateSeconds = 0.2f;

  TKTrainOrdersHelpManager() = default;
  ~TKTrainOrdersHelpManager() override;

  // The train orders manager the replies go to; without one, that of the farm on screen.
  void setOwner(TKTrainOrdersManager* owner);

  // Appends a record in status 1 for every order in state 1 of the orders map (product key to
  // orders); existing records stay.
  void populateModelsFromTrainOrders(KWMap* ordersByProductKey);
  // Appends a record for each map that reads; true.
  bool loadFromServer(KWArray* maps) override;

  // The first record of the order id (lent), or null.
  TKTrainOrdersHelpModel* getTrainHelpModelByOrderId(const std::string& orderId) const;
  TKTrainOrdersHelpModel* getTrainHelpModelByOrderModel(TKTrainOrderModel* order) const;

  // The owner asks friends for help on the order (kind 1); false for no order or while an owner
  // action waits to be built.
  bool askForHelpForOrderModel(TKTrainOrderModel* order);
  // A visitor filled the neighbour's requested order (kind 2, queued at once). What the fill gave
  // is kept under the order id for the undo of a refused fill.
  void helpNeighborOrder(TKTrainOrderModel* order, int gemUsed, int userLevel, int64_t userXps);
  // What a visitor's fill of the order gave (lent), or null: "meta_id", "count", "reward_coins",
  // "reward_train_points", "reward_xps", "gem_used", "user_level", "user_xps".
  KWMap* getNeighbourFillForOrderId(const std::string& orderId) const;
  // Takes the fill record of the order off the manager (the caller releases it), or null, so an
  // undo happens once.
  KWMap* takeNeighbourFillForOrderIdR(const std::string& orderId);
  // The owner filled the requested order: its request is withdrawn (kind 3). False for no order,
  // while visiting, while an owner action waits, or when the order has no record.
  bool removeHelpRequiredTrainOrder(TKTrainOrderModel* order, bool sendGift, int gemUsed);
  // Withdraws the requests of the run's orders (kind 6); false when none of the ids has a record
  // or while an owner action waits.
  bool cancelAllHelpsOnOrders(KWArray* orderIds, int sessionNum);

  // The build gate: builds now unless posting is disabled, else at the first check that finds it
  // enabled again.
  void checkAndCreateHandler();
  void waitAndWatchGamePostStatus(float dt);
  void prepareDeltaAndGenrateHandler();
  bool isBusy() const { return m_busy; }
  bool isGateWaiting() const { return m_gateWaiting; }

  void askHelpSuccessCallback(TKAskHelpHandler* handler, KWMap* responseMap, tk_kHelpRequestErrorCode code,
                              int kind) override;

  // The order of that id on the farm shown now (lent), or null.
  static TKTrainOrderModel* getTrainOrderModelByOrderId(const std::string& orderId);

 private:
  TKTrainOrdersManager* replyTarget() const;
  void stopGate();

  helpRequestTag m_requestKind = kHelpRequestNone;
  bool m_busy = false;
  bool m_gateWaiting = false;
  // The record of the latest action; held, as a cancel-all may drop it from the list.
  KWRef<TKTrainOrdersHelpModel> m_currentRecord;
  KWRef<KWMap> m_cancelAllBody;
  std::string m_currentOrderId;
  KWRef<KWMap> m_actionData;
  KWRef<KWMap> m_neighbourFills;
  engine::WeakPtr<TKTrainOrdersManager> m_owner;
};
