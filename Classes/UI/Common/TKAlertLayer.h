// TKAlertLayer: the generic alert: a titled message with an OK button or, in its form variant, a
// user name and an e-mail address with a tick button. Read from "TKAlertLayer.ccbi"; the pressed
// button is reported to the delegate, and removing a form alert opens the settings popup again.
#pragma once

#include <string>

#include "Classes/UI/Common/TKMessageAlert.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "TKAlertLayerDelegate.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"

class TKAlertLayer : public TKMessageAlert<TKAlertLayer, TKAlertLayerDelegate> {
 public:
  // The alert read from its document with the texts and the delegate (not retained; may be
  // null), autoreleased and not shown yet; none when the document gives none.
  static TKAlertLayer* getInstance(const char* title, const char* message, TKAlertLayerDelegate* delegate);

  // Switches to the form variant; called before the alert is shown.
  void showForm(const std::string& userName, const std::string& email);
  // Adds the alert straight to the HUD, tagged, above everything.
  void show();
  bool isFormVariant() const;

  void tickButtonPressed(engine::Ref* sender);
  void removePopUp() override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members of the form variant.
  KW_LAYOUT_MEMBER(engine::Node, formNode);
  KW_LAYOUT_MEMBER(engine::MenuItem, tickButton);
  KW_LAYOUT_MEMBER(engine::LabelTTF, emailLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, userNameLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, emailTextLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, userNameTextLabel);
};
