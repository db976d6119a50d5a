// TKMoleMinePopUp: the dynamite chooser that starts a mole-mine run, read from
// "TKMoleMinePopUp.ccbi". The count runs from 1 to the mine's largest count, starting at its
// smallest; it shows red above the player's stock. Confirming checks the stock (the resource
// checker offers the shortage popup) and starts the run; the popup then closes either way. While
// open it swallows every touch.
#pragma once

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "Classes/UI/PopUpFramework/TKLayer.h"
#include "Classes/UI/PopUpFramework/TKLayoutLayer.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

class TKMoleMinePopUp : public TKLayoutLayer<TKLayer>, public AnimationNode {
 public:
  static constexpr int kObjectType = 39;
  static constexpr int kTouchPriority = -132;

  // Read, fitted and filled (autoreleased); none when the document gives none or the mine's
  // constants give no count or wait time.
  static TKMoleMinePopUp* getInstance();
  static TKMoleMinePopUp* create();
  TKMoleMinePopUp();

  int getObjectType() override { return kObjectType; }
  void completedAnimationSequenceNamed(const char*) override {}
  void removePopUp() override;

  // The dynamite's picture and the starting count, then the values.
  void initView();
  // The time and count labels and the buttons for the chosen count.
  void updatePopUpValues();
  void updateTextLabels();
  void plusButtonPressed(engine::Ref* sender);
  void minusButtonPressed(engine::Ref* sender);
  void confirmButtonPressed(engine::Ref* sender);
  void closeButtonPressed(engine::Ref* sender);

  int getDynamiteCount() const { return m_count; }
  int getMaxCount() const { return m_maxCount; }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Laid-out members.
  engine::RefPtr<engine::Sprite> itemIcon_;
  engine::RefPtr<engine::LabelTTF> itemCount_;
  engine::RefPtr<engine::LabelTTF> titleLable_;
  engine::RefPtr<engine::LabelTTF> timeLabel_;
  engine::RefPtr<engine::Menu> buttonsMenu_;
  engine::RefPtr<engine::LabelTTF> descLabel_;
  engine::RefPtr<engine::Sprite> backgroundSp_;
  engine::RefPtr<engine::MenuItem> plusButton_;
  engine::RefPtr<engine::MenuItem> minusButton_;
  engine::RefPtr<engine::LabelTTF> confirmButtonLabel_;

 private:
  int m_maxCount = 0;
  int m_count = 0;
};
