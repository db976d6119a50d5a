// TKAwardsPopup: the modal layer that shows the gems, coins and message the award manager has
// collected from server awards and grants them on OK ("TKAwardsPopup.ccbi"). It is no managed
// popup: either button takes it off its parent. showDueAwards opens it once after the load that
// collected awards, on top of the HUD.
#pragma once

#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"

class TKAwardsPopup : public engine::Layer, public engine::SelectorResolver, public KWLayoutMembers {
 public:
  static constexpr int kTouchPriority = -132;
  static constexpr int kMenuTouchPriority = -133;

  // The filled popup read from its document, autoreleased and not yet added; none when the
  // document gives none.
  static TKAwardsPopup* getInstance();
  // After a farm is built: the popup of the awards the last own-farm load collected, added on
  // top of the HUD once; nothing when none is due.
  static void showDueAwards();
  static TKAwardsPopup* create();
  ~TKAwardsPopup() override;

  void loadAwards();
  void okButtonPressed(engine::Ref* sender);
  void closeButtonPressed(engine::Ref* sender);

  void registerWithTouchDispatcher() override;
  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER_NAMED(engine::Menu, awardsMenu, "awardsMenu_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, message, "message_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, awardsLabel, "awardsLabel_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, bucksCount, "bucksCount_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, coinsCount, "coinsCount_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, offerBuckLabel, "offerBuckLabel_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, offerCoinsLabel, "offerCoinsLabel_");
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, backGroundImage, "backGroundImage_");
};
