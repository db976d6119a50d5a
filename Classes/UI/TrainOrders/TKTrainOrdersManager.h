// TKTrainOrdersManager: the logic of one farm's train: its model and nine orders, their load from
// the game server, the neighbours' help arriving as server updates, the generation of each new
// run's orders, and the server-tunable train constants; one per farm.
// Not built yet: filling, shipping and rewards, the train cycle on the farm (station, placing
// the train, the intro), the help side (asking, withdrawing, the wall post) and the popups.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Farm/GridPoint.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKTrainOrdersHandlerDelegate.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

class KWArray;
class KWMap;
class TKTrainModel;
class TKTrainNextOrdersPopUp;
class TKTrainOrderJsonManager;
class TKTrainOrderModel;
class TKTrainOrdersHandler;
class TKTrainOrdersHelpManager;
class TKTrainOrdersPopUp;
class TKUITrain;

// How the current train leaves.
enum tk_kTrainMoveType : int {
  kTrainMoveTypeOverAtLoad = 0,
  kTrainMoveTypeSentAway = 1,
  kTrainMoveTypeNone = 2,
  kTrainMoveTypeSettled = 3,
};

// A plain scheduler target (not a node), so its one-shot selectors run whether or not a farm
// scene is on screen.
class TKTrainOrdersManager : public engine::Ref, public TKTrainOrdersHandlerDelegate {
 public:
  // The goods categories whose goods may be asked for.
  static constexpr const char* kOrderGoodsCategories =
      "[{\"store_key\":3,\"category_key\":1},{\"store_key\":3,\"category_key\":2},"
      "{\"store_key\":3,\"category_key\":3},{\"store_key\":3,\"category_key\":4}]";
  static constexpr int kCars = 3;
  static constexpr int kOrdersPerCar = 3;

  TKTrainOrdersManager();
  ~TKTrainOrdersManager() override;
  // Releases the train node before the farm scene is rebuilt; no node is made yet.
  void resetTrainUI() {}

  // ---- state and loading ----
  // False while visiting a bot's farm; otherwise the player's level has reached the unlock level.
  bool isTrainOrdersEnabled() const;
  // Asks the server for the orders of the farm shown (the player's level, or the neighbour's
  // while visiting, must reach the unlock level); raises the loading flag.
  void sendServerCallToLoadOrders();
  // Replaces the train model with one read from the game state's "train" section; true.
  bool populateTrainModel(KWMap* train);
  bool loadArrayFromServerThroughVgRequest(KWArray* orders) override;
  // Replaces the orders with those of the list, grouped by product; false (the orders held
  // stay) for no list or an empty one. Lowers the loading flag.
  bool loadArrayFromServer(KWArray* orders);
  void releaseTrainHandler() override;
  // Posts the player's train points, on a handler of its own so that an orders load goes on.
  void postTrainPointsToServer();
  // Applies the neighbours' help of a post reply or a pushed update.
  void handleServerUpdates(KWArray* updates);
  // Puts under "train_orders" the log map of the first order of each product, by product key.
  void populateOrderLogs(KWMap* map);
  // A development aid: five open orders of "3_1_2" under the ids "0" to "4".
  void loadDummyOrders();

  KWMap* getOrdersMap() const { return m_orders.get(); }
  TKTrainModel* getTrainObject() const { return m_train.get(); }
  TKTrainOrdersHelpManager* getHelpManager() const { return m_helpManager.get(); }
  TKUITrain* getTrainView() const { return m_trainView.get(); }
  // The order ids that neighbours' help changed (key and value), or null.
  KWMap* getServerUpdatesAfterHelp() const { return m_serverUpdatesAfterHelp.get(); }
  bool isOrdersGenerated() const;
  // The first order of the id among all products, or null.
  TKTrainOrderModel* getTrainOrderForId(const std::string& orderId) const;
  bool isLoadingOrders() const { return m_loading; }

  // ---- generation ----
  // Makes the next run's nine orders, cars and arrival; nothing while visiting, while trains are
  // locked or while an orders load is outstanding.
  void generateNewTrainOrders(int32_t arrivalDelay, bool keepArrivalInterval, bool arriveNow);
  // A new list of the unlocked goods of the group that may be asked for.
  KWArray* getUnlockedItemsByGroupR(const std::string& group, TKTrainOrderJsonManager* coinTable);
  // A new map of the level's excluded item keys, or null when the level excludes none.
  KWMap* getExcludedItemsMapR(TKTrainOrderJsonManager* coinTable, int level);
  // Each good under its key in byKey, with weight 1.0 in weights.
  void populateMaps(KWArray* goods, KWMap* byKey, KWMap* weights);
  // "C", "A" or "B": the player's group in the current hour of the rotation.
  std::string getProductGroupForNow() const;

  // ---- the popups and the train view ----
  void setTrainOrdersPopUp(TKTrainOrdersPopUp* popUp);
  TKTrainOrdersPopUp* getTrainOrdersPopUpIfAvailable() const { return m_ordersPopUp.get(); }
  void setNextTrainOrdersPopUp(TKTrainNextOrdersPopUp* popUp);
  TKTrainNextOrdersPopUp* getNextTrainOrdersPopUp() const { return m_nextOrdersPopUp.get(); }
  void setOrdersPopUpOpened(bool opened) { m_ordersPopUpOpen = opened; }
  bool isOrdersPopUpOpened() const { return m_ordersPopUpOpen; }
  void setNextOrdersPopUpOpened(bool opened) { m_nextOrdersPopUpOpen = opened; }
  bool isNextOrdersPopUpOpened() const { return m_nextOrdersPopUpOpen; }
  void setTrainMoving(bool moving) { m_trainMoving = moving; }
  bool isTrainMoving() const { return m_trainMoving; }
  void setTrainMoveType(tk_kTrainMoveType type) { m_moveType = type; }
  tk_kTrainMoveType getTrainMoveType() const { return m_moveType; }
  // The train does not run on the farm yet: it never moves during the tutorial and takes no tap.
  bool isTrainMovingDuringTutorial() const { return false; }
  bool handleSpecialObjsSingleTouchEvent(GridPoint, const engine::Point&) { return false; }

  // ---- constants ("train_order_constants" of "2_5_1"; the default when missing) ----
  int32_t getTrainUnlockLevel() const;
  int32_t getTrainBasePoints() const;
  int32_t getTrainShortcutCost() const;
  float getXpScaleFactorMin() const;
  float getXpScaleFactorMax() const;
  int32_t getMaxHelpOrdersLimit() const;
  float getTrainOrderRateMin() const;
  float getTrainOrderRateMax() const;
  int32_t getTrainBonusTimeFactor() const;
  int32_t getNoOfFrieghtTrainCars() const;
  int32_t getTrainOrderStartTime() const;
  int32_t getTrainArrivalInterval() const;
  int32_t getTrainOnStationInterval() const;
  float getTrainPointsFactorForHelp() const;
  int32_t getLeaderboardDisplayUserLimit() const;
  int32_t getItemMaxQuantityLimit() const;

 private:
  void dropOrdersHandler();
  bool applyServerUpdate(KWMap* update);
  void noteServerUpdateForView(const std::string& orderId);
  // One car of a generation: its good, its three orders; false when no good is left.
  bool generateCar(int carIndex, KWMap* byKey, KWMap* weights, double* totalWeight, int32_t* orderXp,
                   TKTrainOrderJsonManager* coinTable);
  int32_t arrivalTime(int32_t arrivalDelay, bool keepArrivalInterval, bool arriveNow);
  TKUITrain* ensureTrainView();

  bool m_loading = false;
  bool m_nextOrdersPopUpOpen = false;
  bool m_ordersPopUpOpen = false;
  bool m_trainMoving = false;
  tk_kTrainMoveType m_moveType = kTrainMoveTypeNone;
  KWRef<TKTrainOrdersHandler> m_ordersHandler;
  KWRef<TKTrainOrdersHandler> m_pointsHandler;
  engine::RefPtr<TKUITrain> m_trainView;
  KWRef<KWMap> m_orders;
  KWRef<TKTrainModel> m_train;
  engine::RefPtr<TKTrainOrdersHelpManager> m_helpManager;
  engine::WeakPtr<TKTrainNextOrdersPopUp> m_nextOrdersPopUp;
  engine::WeakPtr<TKTrainOrdersPopUp> m_ordersPopUp;
  KWRef<KWMap> m_responseDataAfterHelp;
  KWRef<KWMap> m_serverUpdatesAfterHelp;
};
