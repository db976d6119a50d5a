// TKOrdersManager: the truck orders on the orders board, by position, and the reward waiting on
// the delivery truck; one per game state. Loads them, fills free positions, replaces deleted and
// shipped orders, ships an order and records every change for the periodic post.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"

class TKOrderItemMenuCell;
class TKOrdersBoard;
class TKOrdersModel;
class TKOrdersPopup;
class TKOrdersTruckModel;

class TKOrdersManager : public engine::Ref {
 public:
  // The truck reward's client id: every shipment and payout writes it.
  static constexpr const char* kTruckClientId = "1";

  TKOrdersManager();

  // Takes the saved orders; orders that fail to read are skipped with a log line. False only for
  // a null array.
  bool loadArrayFromServer(KWArray* orders, bool fillFree);
  // Takes the saved truck reward; one without "cid" keeps its reward under kTruckClientId. False
  // only for a null map.
  bool populateTruckOrder(KWMap* truck);

  // The orders by template number (lent), never null.
  KWMap* getOrdersMap() const { return m_orders.get(); }
  // New maps: position text to its number, and client meta id to itself; null without orders.
  KWMap* getFilledPosMapR() const;
  KWMap* getFilledPosClientsMapR() const;
  // The first position up to orderCount not in filled, marked there; 0 when none is free.
  int getAvailablePosition(KWMap* filled, int orderCount);
  // Places new orders on the free positions (2 on an empty board, 1 in the tutorial).
  void addOrderToMapIfAvailable(KWMap* filled);
  // Whether storage holds every line of an order that has lines.
  bool getIsOrderCompleted(TKOrdersModel* order);

  // Replaces the order under key by a new one at its position and returns its key; a deleted
  // order's replacement waits for the level's delete time.
  std::string deletePrevAndGenerateNew(const std::string& key, TKOrderItemMenuCell* card, bool shipped);
  void speedupOrder(TKOrdersModel* order);
  // Ships the popup's selected order when storage holds it, else offers the missing goods.
  void shipOrder(TKOrdersPopup* popup, TKOrderItemMenuCell* card);

  // Sets the reward waiting on the truck and records it.
  void postDeliveredOrderToServer(int coins, int xp, const std::string& clientId);
  TKOrdersTruckModel* getTruckOrder() const { return m_truckOrder.get(); }

  // The board and popup are watched, not owned.
  void setTKOrdersBoard(TKOrdersBoard* board);
  TKOrdersBoard* getTKOrdersBoard() const { return m_ordersBoard.get(); }
  // Asks the registered board to redraw half a second later.
  void updateOrdersBoard();
  void setOrdersPopupRefrence(TKOrdersPopup* popup);
  TKOrdersPopup* getOrdersPopupRefrence() const { return m_ordersPopup.get(); }
  void setSelectedOrder(int position) { m_selectedOrder = position; }
  int getSelectedOrder() const { return m_selectedOrder; }

  // Reports an order event of an order with lines.
  void makeLog(TKOrdersModel* order, const std::string& eventId);
  // New array: every order's analytics map in key order.
  KWArray* getOrdersJsonR() const;

 private:
  int levelOrderCount() const;
  bool shipGoods(TKOrdersModel* order, float* delay);
  void offerMissingGoods(TKOrdersModel* order, TKOrdersPopup* popup);

  KWRef<KWMap> m_orders;
  KWRef<TKOrdersTruckModel> m_truckOrder;
  int m_selectedOrder = 0;
  engine::WeakPtr<TKOrdersBoard> m_ordersBoard;
  engine::WeakPtr<TKOrdersPopup> m_ordersPopup;
};
