// TKTrainOrdersManager: the logic of one farm's train: its model and nine orders, their load from
// the game server, the neighbours' help arriving as server updates, the generation of each new
// run's orders, filling, shipping and rewards, the train's cycle on the farm (station, placing
// the train, settling a run that ended while away, the intro, taps), the queries on requested
// orders, asking friends for help and withdrawing the requests, the replies of the help
// requests, the wall post of a request, and the server-tunable train constants; one per farm.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Farm/GridPoint.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Social/TKAskHelpHandler.h"
#include "TKTrainOrdersHandlerDelegate.h"
#include "services/social/SLCSocialWrapperDelegate.h"
#include "services/tessera/TesseraWrapperDelegate.h"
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
class TKTrainOrdersManager : public engine::Ref,
                             public TKTrainOrdersHandlerDelegate,
                             public TesseraWrapperDelegate,
                             public SLCSocialWrapperDelegate {
 public:
  // The goods categories whose goods may be asked for.
  static constexpr const char* kOrderGoodsCategories =
      "[{\"store_key\":3,\"category_key\":1},{\"store_key\":3,\"category_key\":2},"
      "{\"store_key\":3,\"category_key\":3},{\"store_key\":3,\"category_key\":4}]";
  static constexpr int kCars = 3;
  static constexpr int kOrdersPerCar = 3;

  TKTrainOrdersManager();
  ~TKTrainOrdersManager() override;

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

  // ---- filling, shipping and rewards ----
  // The orders popup's fill button: true when the goods were there and the order was filled; a
  // shortage opens the missing-resources popup. False for an unknown or unfillable order.
  bool checkAndFillOrderForOrderId(const std::string& orderId, TKTrainOrdersPopUp* popUp);
  // Fills the order (gemUsed: gems paid for missing goods). Only an order in state 0 or 1 on the
  // own farm, or 1 while visiting, is taken and paid.
  void resourceNeededCallbackForOrderId(const std::string& orderId, bool ok, int gemUsed);
  // Orders in states 2, 3, 4 or 5.
  int getCurrentlyFilledOrderCount() const;
  // Every order in state 1 becomes 6; with record each goes into the delta.
  void updateOrdersSetExpired(bool record);
  // castOff false: the ship button (false below nine filled); true: the confirmed cast-off.
  bool shipTrainOrders(bool castOff);
  // The train left the station on the own farm: settles the run and makes the next one.
  void awardRewardsAndGenerateOrdersOnTrainDeparture();
  // Pays a complete train (points with the time bonus, posted; the train's XP), else with
  // showEffects or logCastOff logs the cast-off and ends the streak of complete trains.
  void awardRewardsOfShipment(bool showEffects, bool expireRequests, bool logCastOff);
  // One point per "train_bonus_time_factor" seconds of station time left; 0 when none is left.
  int32_t getTrainTimeBonusPoints() const;
  // The next-orders popup's buy-now button: true when the next train comes now (or has come).
  bool performTrainArrivalShortCutTask();
  // Brings the next train now for the gems it costs at this moment.
  void resourceNeededCallback(bool ok, int price);

  // ---- the train's cycle on the farm ----
  // The station on the main layer (tag 1003).
  void loadStation();
  // Places the train and settles the current run (also a one-shot selector after an orders reply).
  void loadUITrain(float dt = 0.0f);
  // Settles a run whose station time is over, places the train for the run and refreshes a popup.
  void loadUitrainAfterCall();
  // One-shot selector: loadUITrain of the farm shown.
  void generateNewOrdersAfterServerCall(float dt);
  // After a neighbour visit: the level-up popup for the levels gained during it.
  void showLevelUpIfRequired();
  // A tap on the station or the standing train: the unlock bubble, the next-orders popup before
  // the arrival or the orders popup.
  void showTrainOrders(GridPoint cell);
  // The train's intro (tutorial step 47), once.
  void playTutorial();
  void trainTutorialIntroStepDone();
  // Drops the train view before the farm is rebuilt.
  void resetTrainUI();
  // A single tap outside the grid: true when the station took it.
  bool handleSpecialObjsSingleTouchEvent(GridPoint point, const engine::Point& touch);
  // True while the intro's train drives; clears itself once the train stands still.
  bool isTrainMovingDuringTutorial();
  bool isTrainViewLoaded() const { return m_trainViewLoaded; }

  // ---- requested orders ----
  // A new list of the ids (KWString) of the orders in state 1, or null when there are none.
  KWArray* getHelpRequiredOrdersR() const;
  int getCurrentlyRequestedOrderCount() const;
  // Whether the station offers the orders: on the own farm when a train exists (orders too,
  // unless force); while visiting only for a standing train with requested orders.
  bool isDisplayRequiredOnNeighbour(bool force) const;
  // Withdraws the run's requests (takes the array); with regenerate the next run is made first.
  // True when a withdrawal request was built and its reply will go on; otherwise the move type
  // becomes 3.
  bool sendCancelAllhelpRequestToServer(bool trainLeaving, int sessionNum, bool setExpired, bool regenerate,
                                        KWArray* orderIds);

  // ---- help from friends ----
  // The owner asks friends for help on the order: false while visiting or for an unknown order.
  bool makeHelpRequestForOrderId(const std::string& orderId);
  // The end of a withdrawal of all requests (kind 6): a train left while away comes back on the
  // next frame; the move type becomes 3.
  void cancelAllRequestsCallBack(bool success, KWMap* responseMap, int kind, tk_kHelpRequestErrorCode code);
  // The end of another help request about the order. Only the reply to a visitor's fill changes
  // the order: accepted, it is filled with the player's help and the points are posted; refused,
  // the fill's goods, coins and train points go back once (level and XP from the reply).
  void updateOrderOnServerCallDone(const std::string& orderId, bool success, KWMap* responseMap, int kind,
                                   tk_kHelpRequestErrorCode code);
  // One-shot selector after a refused fill: the station icon, the HUD, the top popup closes.
  void updateOnHelpCallFailure(float dt = 0.0f);
  void updateOrderOnAlreadyFilledFailure(const std::string& orderId);
  // Order id to {"user_level", "user_xps"} of each accepted fill, for the train view, or null.
  KWMap* getResponseDataAfterHelpDone() const { return m_responseDataAfterHelp.get(); }
  KWMap* getServerUpdatesAfterHelpDone() const { return m_serverUpdatesAfterHelp.get(); }
  // The help manager; with create, made when there is none.
  TKTrainOrdersHelpManager* getTrainOrdersHelpManager(bool create);
  // Announces the order's request on the player's Facebook wall.
  void postMessageOnFacebookWall(const std::string& orderId);

  void SLSocialWrapperSuccess(SLCUser* user) override;
  void SLSocialWrapperInstalledFriendsSuccess(const std::string& first, const std::string& second) override;
  void socialProcessStarted() override;
  void socialProcessEnded() override;
  void tesseraProcessStarted() override;
  void tesseraProcessEnded() override;
  void onSocialProcessEnded();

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
  void recordHelpedFill(const std::string& orderId, TKTrainOrderModel* order, bool levelGiven, int32_t level,
                        int32_t experience);
  void takeServerOrderAfterRefusal(const std::string& orderId, TKTrainOrderModel* order, KWMap* actionData);
  void dropOrdersHandler();
  bool applyServerUpdate(KWMap* update);
  // Applies the help updates that waited for the help records.
  void applyPendingServerUpdates();
  void noteServerUpdateForView(const std::string& orderId);
  // One car of a generation: its good, its three orders; false when no good is left.
  bool generateCar(int carIndex, KWMap* byKey, KWMap* weights, double* totalWeight, int32_t* orderXp,
                   TKTrainOrderJsonManager* coinTable);
  int32_t arrivalTime(int32_t arrivalDelay, bool keepArrivalInterval, bool arriveNow);
  TKUITrain* ensureTrainView();
  // The train view, made and added to the main layer when there is none.
  TKUITrain* makeTrainView(bool atStation, bool atIntroStop);
  // Whether the order may be filled from this side of the farm.
  bool isFillable(TKTrainOrderModel* order) const;
  void fillOnNeighbourFarm(TKTrainOrderModel* order, int gemUsed, int levelBefore, int64_t experienceBefore);
  void fillOnOwnFarm(TKTrainOrderModel* order, int gemUsed, const engine::Point& coinPos, const engine::Point& xpPos);
  // Gems that bring the next train now; 0 when it has come.
  int32_t shortcutPrice() const;
  // Every order of the map (lent), in product key then list order.
  std::vector<TKTrainOrderModel*> allOrders() const;

  bool m_loading = false;
  bool m_nextOrdersPopUpOpen = false;
  bool m_ordersPopUpOpen = false;
  bool m_trainMoving = false;
  bool m_trainViewLoaded = false;
  bool m_tutorialMoving = false;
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
  // Help updates that came before the orders and their help records.
  KWRef<KWArray> m_pendingServerUpdates;
};
