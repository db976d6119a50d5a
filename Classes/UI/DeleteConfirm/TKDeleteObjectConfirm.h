// TKDeleteObjectConfirm: asks before the main controller's selected farm object is deleted and
// shows its thumbnail; on confirmation the object removes itself from the farm. Read from
// "TKDeleteObjectConfirm.ccbi"; the popup holds no reference to the object.
#pragma once

#include "Classes/UI/Common/TKWarningConfirm.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKDeleteObjectConfirm : public TKWarningConfirm<TKDeleteObjectConfirm> {
 public:
  // The popup read from its document showing the texture (may be null), autoreleased; none when
  // the document gives none.
  static TKDeleteObjectConfirm* getInstance(engine::Texture2D* texture);
  // Keeps the layer as laid out: no window-sized content.
  bool init() override;

  void confirmButtonPressed(engine::Ref* sender);
  void cancelButtonPressed(engine::Ref* sender);
  void closeButtonPressed(engine::Ref* sender);

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members besides the warning's.
  KW_LAYOUT_MEMBER(engine::Sprite, deleteItemImg);
};
