// TKOrderItemMenuCell: one order card of the orders popup. Here so far: the node the layout
// reader makes (create and init), its completed mark and its coin and experience counts.
// Not built yet: its layout document, labels, looks, timer and behaviour.
#pragma once

#include <cstdint>

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "platform/engine/TableViewCell.h"

class TKOrderItemMenuCell : public engine::TableViewCell, public AnimationNode {
 public:
  // A new, initialised node (autoreleased), or none.
  static TKOrderItemMenuCell* create();
  bool init() override;
  // Nothing runs a timeline of this node yet.
  void completedAnimationSequenceNamed(const char* name) override;

  // Whether storage held the order's goods when the popup last drew it.
  void setIsOrderCompleted(bool completed) { m_isOrderCompleted = completed; }
  bool getIsOrderCompleted() const { return m_isOrderCompleted; }
  void setCoinsCount(int32_t coins) { m_coinsCount = coins; }
  int32_t getCoinsCount() const { return m_coinsCount; }
  void setXPsCount(int32_t xps) { m_xpsCount = xps; }
  int32_t getXPsCount() const { return m_xpsCount; }

 private:
  bool m_isOrderCompleted = false;
  int32_t m_coinsCount = 0;
  int32_t m_xpsCount = 0;
};
