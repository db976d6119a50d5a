// TKTutorialMessageLayer: the tutorial's message box, read from "TKTutorialMessageLayer.ccbi": a
// full-screen layer with the raccoon guide and a text, for notes and one-shot intros. It takes
// every touch on the screen; lifting the last finger finishes the running step (the truck arrival
// note first turns into the orders board note).
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/TKLayoutLayer.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"

class TKTutorialMessageLayer : public TKLayoutLayer<engine::Layer> {
 public:
  static constexpr const char* kLayoutFile = "TKTutorialMessageLayer.ccbi";
  // Over the cards and the HUD.
  static constexpr int kTouchPriority = -150;

  // A new, initialised node (autoreleased), or none.
  TKTutorialMessageLayer();
  static TKTutorialMessageLayer* create();
  // A new box read from its layout (autoreleased, not yet added) showing the message, or none;
  // with a number other than 0 the message is a localised format filled with that number.
  static TKTutorialMessageLayer* getInstance(const std::string& message, int number);
  bool init() override;

  // The text shown; empty without a label.
  std::string getMessage() const;
  int getTouchCount() const { return touchCount; }

  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }

 private:
  void fingerLifted();
  // Finishes the running step once; the truck arrival note turns into the orders board note.
  void callSetDone();

  int touchCount = 0;
  KW_LAYOUT_MEMBER_NAMED(engine::Node, racoonNode, "racoon_");
  bool isDoneRequested = false;
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, descLabel, "desclbl_");
};
