// TKVideoOfferPopUp: what the three rewarded video popups share: the modal touch rules (the menu
// at -133, the popup claiming every touch at -132), the full-screen shade, the members every one
// of their layouts has, and closing through the popup manager.
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKVideoOfferPopUp : public TKLayoutPopUp {
 public:
  static constexpr int kTouchPriority = -132;
  static constexpr int kMenuTouchPriority = -133;

  TKVideoOfferPopUp();
  bool init() override { return TKBasePopUp::init(); }
  void removePopUp() override;

  KW_LAYOUT_MEMBER_NAMED(engine::Menu, mainMenu, "mainMenu_");
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, bgSprite, "bgSprite_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, pageTitleLbl, "pageTitleLbl_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, receivedTextLbl, "receivedTextLbl_");

 protected:
  // After the layout is read: the shade fits the screen, touches are on, the menu's priority set.
  void prepare();
  // The sound, then the popup manager closes the current popup (this one).
  void closeWithTap();
  void closeWithCancel();
};
