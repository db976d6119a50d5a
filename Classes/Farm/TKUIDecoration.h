// TKUIDecoration: the farm sprite of a decoration. An animated decoration shows its animation
// node and plays "bubble" on a tap; a fence shows the one of its four pictures that joins it to
// the fences of the same item beside it; any other decoration shows its still picture. Its
// picture, animation node included, is made the first frame it shows or when a caller asks.
#pragma once

#include <string>

#include "Classes/Backend/Models/TKDecoration.h"
#include "TKUIObject.h"
#include "platform/engine/Ref.h"

class TKDecorationUI;

class TKUIDecoration : public TKUIObject {
 public:
  TKUIDecoration(TKObject* model, const engine::Point& position);
  ~TKUIDecoration() override;

  void confirmMoveModelAndUIObjectToLoction(GridPoint location, const engine::Point& position, bool fromInventory) override;
  bool handelClickOnObject() override;
  void applyBubbleEffect() override;
  std::string populateLogInfoAngReturnBuyingEventKey(KWMap* info) override;
  void removeSelfFromGrid(tk_kRemoveOperationType operation) override;

  // (Re)loads the animation node into the image container.
  void displayDecoration();
  static const char* getAnimationName() { return "decoration1.ccbi"; }
  // Stores the picture type in the model and shows its picture when it loads.
  void updateFenceTexture(tk_kFenceTexture type);
  // The fence rule at location: with adjustNeighbours the fences on the -y and -x sides redo
  // their pictures (and with record go into the change set); with updateSelf this fence takes
  // the picture of its +x and +y neighbours. Nothing for a decoration that is no fence.
  void adjustFence(GridPoint location, bool adjustNeighbours, bool updateSelf, bool record);
  // The end of one of the animation node's sequences.
  void completedAnimationSequenceNamed(const char* name);

  bool isFence();
  bool isAnimated();
  TKDecoration* getDecoration() const;
  // The animation node of an animated decoration, made first if the picture still waits.
  TKDecorationUI* getAnimationNode();

 protected:
  void buildVisual() override;

 private:
  // Loads the animation node into container, in place of the one shown before.
  void loadAnimationNode(engine::Sprite* container);

  std::string m_folder;
  engine::RefPtr<TKDecorationUI> m_animationNode;
};
