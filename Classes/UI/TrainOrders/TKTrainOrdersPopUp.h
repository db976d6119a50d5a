// TKTrainOrdersPopUp: the train orders popup. The least form: its making and filling entry
// points, its registration with the manager of the farm shown while it exists, and the anchor
// points of the reward effects (the zero point); not built yet: its layout document, members,
// cells, buttons and countdown.
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "Classes/UI/PopUpFramework/TKLayer.h"

class TKTrainOrderModel;

class TKTrainOrdersPopUp : public TKLayer, public AnimationNode {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKTrainOrdersPopUp* create();
  // The popup, not yet shown (autoreleased); the manager of the farm shown holds it as open.
  static TKTrainOrdersPopUp* getInstance();
  bool init() override;
  int getObjectType() override;
  // Fills the popup from the orders; there is nothing to fill yet.
  void populateOrdersView() {}
  // Redraws the order's cell after neighbours' help; there are no cells yet.
  void refreshViewForOrderId(const std::string&) {}
  // Shows the order's state on its cell; there are no cells yet.
  void updateCellBgImageForState(TKTrainOrderModel*) {}
  // Takes the popup off its parent and off its manager.
  void removePopUp() override;
  // Nothing runs a timeline of this node yet.
  void completedAnimationSequenceNamed(const char* name) override;

  // Anchor points of the reward effects, on the farm's main layer.
  engine::Point getXpPos() const { return m_xpPos; }
  engine::Point getCoinPos() const { return m_coinPos; }
  engine::Point getItemPos() const { return m_itemPos; }
  engine::Point getTrainXpPos() const { return m_trainXpPos; }
  engine::Point getTrainPointPos() const { return m_trainPointPos; }
  // Where the train points (vouchers) of a help reward start.
  engine::Point getVoucherPos() const { return m_trainPointPos; }

 private:
  void leaveManager();

  engine::Point m_xpPos;
  engine::Point m_coinPos;
  engine::Point m_itemPos;
  engine::Point m_trainXpPos;
  engine::Point m_trainPointPos;
};
