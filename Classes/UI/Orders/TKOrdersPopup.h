// TKOrdersPopup: the truck orders popup. Here so far: the node the layout reader makes (create
// and init), its registration with the orders manager, the selected order and its card, and
// newOrder. Not built yet: its layout document, members, cards, drawing and buttons, and the
// outcome of a missing-goods offer (recorded only).
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "Classes/UI/PopUpFramework/TKLayer.h"
#include "platform/engine/Ref.h"

class TKOrderItemMenuCell;

class TKOrdersPopup : public TKLayer, public AnimationNode {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKOrdersPopup* create();
  ~TKOrdersPopup() override;
  bool init() override;
  // Takes the popup off its parent.
  void removePopUp() override;
  // An order's object type.
  int getObjectType() override;
  // Records the outcome of the missing-goods offer.
  void resourceNeededCallback(bool bought, int gemsPaid) override;
  // Nothing runs a timeline of this node yet.
  void completedAnimationSequenceNamed(const char* name) override;

  // The template number of the selected order; empty when none is.
  const std::string& getSelectedOrderKey() const { return m_selectedOrderKey; }
  void setSelectedOrderKey(const std::string& key) { m_selectedOrderKey = key; }
  // The card of the selected position (watched).
  void setSelectedCard(TKOrderItemMenuCell* card);
  TKOrderItemMenuCell* getSelectedCard() const { return m_selectedCard.get(); }
  // After a shipment: a fresh order replaces the selected one, which stays selected.
  void newOrder();

  int getResourceCallbacks() const { return m_resourceCallbacks; }

 private:
  std::string m_selectedOrderKey;
  engine::WeakPtr<TKOrderItemMenuCell> m_selectedCard;
  int m_resourceCallbacks = 0;
};
