// TKVisitorLayer: a visitor's offer dialog, read from "TKVisitorLayer.ccbi": the visitor's figure,
// its speech line, the good asked for, the quantity, the price and how many the player holds,
// with the buttons no, yes and wait. A touch outside the buttons closes it.
#pragma once

#include <string>

#include "Classes/UI/Common/TKConfirmPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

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

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Node, racoon_);
  KW_LAYOUT_MEMBER(engine::Menu, buttonMenu);
  KW_LAYOUT_MEMBER(engine::Node, visitorNode_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, pricelbl_);
  KW_LAYOUT_MEMBER(engine::Sprite, productSP1_);
  KW_LAYOUT_MEMBER(engine::Sprite, productSP2_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, statuslbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, dialoglbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, quantitylbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, noButtonlbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, yesButtonlbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, waitButtonlbl_);

 private:
  void fill(TKNpcVisitorUI* visitor, const std::string& folder, const std::string& file);
  bool touchesButton(engine::Touch* touch) const;

  // Retained, so that a reset of the farm while the dialog is open leaves it nothing dangling.
  engine::RefPtr<TKNpcVisitorUI> m_visitor;
};
