// TKManipulationOperation: a button of the attribute window acting on the selected farm object:
// rotate it clockwise, ask to delete it, or move it into the inventory. It cannot be dragged.
#pragma once

#include <string>

#include "TKOperation.h"

// 1 rotate clockwise, 2 ask to delete, 3 move into the inventory.
enum tk_kManipulationType {
  kManipulationRotate = 1,
  kManipulationDelete = 2,
  kManipulationToInventory = 3,
};

class TKManipulationOperation : public TKOperation {
 public:
  // Autoreleased, with the icon; none when the picture cannot be made.
  static TKManipulationOperation* spriteWithImageR(const std::string& image);

  void setOperationType(tk_kManipulationType type) { m_type = type; }
  tk_kManipulationType getOperaitionType() const { return m_type; }

  // Acts on the main controller's selected object; nothing when none is selected.
  void handleTouchEnd(engine::Touch* touch) override;
  void ccTouchMoved(engine::Touch*, engine::Event*) override {}

 private:
  tk_kManipulationType m_type = kManipulationRotate;
};
