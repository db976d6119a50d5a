// TKMoleMinePopUp: the dynamite chooser that starts a mole-mine run, read from
// "TKMoleMinePopUp.ccbi". The count runs from 1 to the mine's largest count, starting at its
// smallest; it shows red above the player's stock. Confirming checks the stock (the resource
// checker offers the shortage popup) and starts the run; the popup then closes either way. While
// open it swallows every touch.
#pragma once

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "Classes/UI/PopUpFramework/TKLayer.h"
#include "Classes/UI/PopUpFramework/TKLayoutLayer.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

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

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Sprite, itemIcon_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, itemCount_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLable_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, timeLabel_);
  KW_LAYOUT_MEMBER(engine::Menu, buttonsMenu_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, descLabel_);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSp_);
  KW_LAYOUT_MEMBER(engine::MenuItem, plusButton_);
  KW_LAYOUT_MEMBER(engine::MenuItem, minusButton_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, confirmButtonLabel_);

 private:
  int m_maxCount = 0;
  int m_count = 0;
};
