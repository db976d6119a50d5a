// TKVisitorLayer: a visitor's offer dialog, read from "TKVisitorLayer.ccbi": the visitor's figure,
// its speech line, the good asked for, the quantity, the price and how many the player holds,
// with the buttons no, yes and wait. A touch outside the buttons closes it.
#pragma once

#include <string>

#include "Classes/UI/Common/TKConfirmPopUp.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

class TKNpcVisitorUI;

class TKVisitorLayer : public TKConfirmPopUp<TKVisitorLayer> {
 public:
  static constexpr const char* kLayoutFile = "TKVisitorLayer.ccbi";
  static constexpr int kTouchPriority = -132;
  static constexpr float kFigureScale = 3.0f;
  static constexpr const char* kIdleTimeline = "Idle";
  static constexpr const char* kOpenEvent = "NPCUIOPEN";

  // The dialog of the visitor (retained), its figure read from file with pictures in folder;
  // filled and not shown (autoreleased). None when the document gives none.
  static TKVisitorLayer* getInstance(TKNpcVisitorUI* visitor, const std::string& folder, const std::string& file);
  TKVisitorLayer();
  // Out of line: the visitor's class is complete only there.
  ~TKVisitorLayer() override;

  // The offer's texts and pictures from the visitor's model; sends "NPCUIOPEN".
  void renderUI();
  // Closes the dialog through the popup manager.
  void callSetDone();
  void noButtonPressed(engine::Ref* sender);
  void yesButtonPressed(engine::Ref* sender);
  void waitButtonPressed(engine::Ref* sender);

  // The visitor while it is on the farm; none once it was taken off (a reset of the farm).
  TKNpcVisitorUI* getVisitor() const;

  // Claims every touch but those on the buttons.
  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Laid-out members.
  engine::RefPtr<engine::Node> racoon_;
  engine::RefPtr<engine::Menu> buttonMenu;
  engine::RefPtr<engine::Node> visitorNode_;
  engine::RefPtr<engine::LabelTTF> pricelbl_;
  engine::RefPtr<engine::Sprite> productSP1_;
  engine::RefPtr<engine::Sprite> productSP2_;
  engine::RefPtr<engine::LabelTTF> statuslbl_;
  engine::RefPtr<engine::LabelTTF> dialoglbl_;
  engine::RefPtr<engine::LabelTTF> quantitylbl_;
  engine::RefPtr<engine::LabelTTF> noButtonlbl_;
  engine::RefPtr<engine::LabelTTF> yesButtonlbl_;
  engine::RefPtr<engine::LabelTTF> waitButtonlbl_;

 private:
  void fill(TKNpcVisitorUI* visitor, const std::string& folder, const std::string& file);
  bool touchesButton(engine::Touch* touch) const;

  // Retained, so that a reset of the farm while the dialog is open leaves it nothing dangling.
  engine::RefPtr<TKNpcVisitorUI> m_visitor;
};
