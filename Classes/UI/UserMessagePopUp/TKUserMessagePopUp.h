// TKUserMessagePopUp: the popup of one server user message ("TKUserMessagePopUp.ccbi"): a title,
// the body beside a picture or alone, an optional close cross and a confirm button whose action
// the message chooses. Shown at start-up (counted as shown: the user state records the message
// when it enters the scene) or from the orders board's news button (not counted), and by the game
// loader on its loading scene for the update and maintenance prompts.
#pragma once

#include "Classes/UI/Common/TKConfirmPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKUserMessageMeta.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKUserMessagePopUp : public TKConfirmPopUp<TKUserMessagePopUp> {
 public:
  static constexpr int kTouchPriority = -145;
  static constexpr float kTitleMinFontSize = 30;
  static constexpr float kTitleMaxFontSize = 42;

  // The popup of the message read from its document and laid out, autoreleased; none without a
  // message or when the document gives none.
  static TKUserMessagePopUp* getInstance(TKUserMessageMeta* message, bool countsAsShown);
  TKUserMessagePopUp();

  void initView();
  void onEnter() override;
  void closeButtonPressed(engine::Ref* sender);
  void confirmButtonPressed(engine::Ref* sender);
  // With action 1 the game quits; a counted popup the player closed passes the advertisement
  // gate; then off the parent.
  void removePopUp() override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  TKUserMessageMeta* getMessage() const { return m_message.get(); }
  bool getClosedByPlayer() const { return m_closedByPlayer; }
  bool getCountsAsShown() const { return m_countsAsShown; }

  // Laid-out members.
  KW_LAYOUT_MEMBER_NAMED(engine::Menu, buttonMenu, "buttonMenu_");
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, imageSprite, "imageSprite_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, titleLabel, "titleLable_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, smallDescLabel, "smallDescLable_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, largeDescLabel, "largeDescLable_");
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, backgroundSprite, "backgroundSprite_");
  KW_LAYOUT_MEMBER_NAMED(engine::MenuItemImage, crossButton, "crossButton_");
  KW_LAYOUT_MEMBER_NAMED(engine::MenuItemImage, confirmButton, "confirmButton_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, confirmButtonLabel, "confirmButtonLabel_");

 private:
  // Held for the popup's life, so a reload of the messages cannot take it away.
  KWRef<TKUserMessageMeta> m_message;
  bool m_closedByPlayer = false;
  bool m_countsAsShown = true;
  bool m_counted = false;

  void countShowing();
  void closeAsPlayer();
  engine::Point confirmButtonPlace() const;
  void claimGems();
  void awardDecoration();
};
