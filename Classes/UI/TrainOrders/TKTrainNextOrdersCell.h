// TKTrainNextOrdersCell: one row of the next train's goods, read from "TKTrainNextOrdersCell.ccbi":
// up to three pictures; a pressed picture names its goods for the information box.
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/TKLayoutCell.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKTrainNextOrdersCell : public TKLayoutCell {
 public:
  static constexpr const char* kLayoutFile = "TKTrainNextOrdersCell.ccbi";
  static constexpr float kPressedScale = 0.6f;
  static constexpr float kReleasedScale = 0.8f;

  // Read from its layout (autoreleased); none without the layout.
  static TKTrainNextOrdersCell* getInstance();
  // A new, initialised node (autoreleased): what the layout reader makes.
  static TKTrainNextOrdersCell* create();

  // The goods of the three pictures; a picture with no key is hidden.
  void updateCell(const std::string& key1, const std::string& key2, const std::string& key3);
  // The first shown picture holding the point (cell space) selects its key; true when one did.
  bool cellIconTouched(const engine::Point& point) override;
  std::string getSelectedItemKey() const;
  // The selected key's picture pressed or released.
  void cellIconScaleDown(bool pressed);
  const std::string& getItemKey(int index) const { return m_keys[index]; }

  KW_LAYOUT_MEMBER(engine::Sprite, item1_image);
  KW_LAYOUT_MEMBER(engine::Sprite, item2_image);
  KW_LAYOUT_MEMBER(engine::Sprite, item3_image);

 private:
  engine::Sprite* picture(int index) const;

  std::string m_keys[3];
  std::string m_selectedKey;
};
