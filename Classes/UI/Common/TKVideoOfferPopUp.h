// TKVideoOfferPopUp: what the three rewarded video popups share: the modal touch rules (the menu
// at -133, the popup claiming every touch at -132), the full-screen shade, the members every one
// of their layouts has, and closing through the popup manager.
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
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

  engine::RefPtr<engine::Menu> mainMenu;
  engine::RefPtr<engine::Sprite> bgSprite;
  engine::RefPtr<engine::LabelTTF> pageTitleLbl;
  engine::RefPtr<engine::LabelTTF> receivedTextLbl;

 protected:
  // After the layout is read: the shade fits the screen, touches are on, the menu's priority set.
  void prepare();
  // Binds the shared members; false for any other name.
  bool bindSharedMember(const char* name, engine::Node* node);
  // The sound, then the popup manager closes the current popup (this one).
  void closeWithTap();
  void closeWithCancel();
};
