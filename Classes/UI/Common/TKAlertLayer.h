// TKAlertLayer: the generic alert: a titled message with an OK button or, in its form variant, a
// user name and an e-mail address with a tick button. Read from "TKAlertLayer.ccbi"; the pressed
// button is reported to the delegate, and removing a form alert opens the settings popup again.
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "TKAlertLayerDelegate.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

class TKAlertLayer : public TKLayoutPopUp {
 public:
  static constexpr int kTouchPriority = -132;

  // The alert read from its document with the texts and the delegate (not retained; may be
  // null), autoreleased and not shown yet; none when the document gives none.
  static TKAlertLayer* getInstance(const char* title, const char* message, TKAlertLayerDelegate* delegate);
  static TKAlertLayer* create();
  TKAlertLayer();
  ~TKAlertLayer() override;
  bool init() override;

  void setLabelTexts(const char* title, const char* message);
  // Switches to the form variant; called before the alert is shown.
  void showForm(const std::string& userName, const std::string& email);
  // Adds the alert straight to the HUD, tagged, above everything.
  void show();
  bool isFormVariant() const;

  void closeButtonPressed(engine::Ref* sender);
  void tickButtonPressed(engine::Ref* sender);
  void removePopUp() override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  TKAlertLayerDelegate* getAlertDelegate() const { return alertDelegate.get(); }

  // Laid-out members.
  engine::RefPtr<engine::Node> formNode;
  engine::RefPtr<engine::Menu> buttonsMenu_;
  engine::RefPtr<engine::LabelTTF> titleLabel;
  engine::RefPtr<engine::Sprite> BackgroundSp_;
  engine::RefPtr<engine::MenuItem> closeButton_;
  engine::RefPtr<engine::MenuItem> tickButton;
  engine::RefPtr<engine::LabelTTF> emailLabel;
  engine::RefPtr<engine::LabelTTF> okButtonLabel;
  engine::RefPtr<engine::LabelTTF> userNameLabel;
  engine::RefPtr<engine::LabelTTF> messageLabel_;
  engine::RefPtr<engine::LabelTTF> emailTextLabel;
  engine::RefPtr<engine::LabelTTF> userNameTextLabel;

 private:
  // Told of the buttons; it may go while the alert is up.
  engine::WeakPtr<TKAlertLayerDelegate> alertDelegate;
};
