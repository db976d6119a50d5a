// TKLevelUpPopUp: the popup that greets a new level, read from "TKLevelUpPopUp.ccbi". It lists,
// three to a row, what the levels gained unlocked and the coins and gems they paid, shows an
// item's information box while its icon is held, plays confetti, can share the level on
// Facebook when closed, and once removed starts the new level's follow-up work (mailbox notice,
// bread-maker note, truck, train intro, orders board). Building it reports the levels reached to
// the partner and marketing SDKs.
#pragma once

#include <string>

#include "Classes/Social/TKSocialManagerDelegate.h"
#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "Classes/UI/PopUpFramework/TKTablePopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

class KWArray;
class KWMap;
class TKLevelUpCell;
class TKLevelUpCellInfo;

class TKLevelUpPopUp : public TKTablePopUp, public TKSocialManagerDelegate, public AnimationNode {
 public:
  static constexpr const char* kLayoutFile = "TKLevelUpPopUp.ccbi";
  static constexpr const char* kDefaultTimeline = "default";
  static constexpr float kCellWidth = 300;
  static constexpr float kCellHeight = 186;
  static constexpr int kEntriesPerRow = 3;
  static constexpr int kTouchPriority = -132;
  // A table of more than kStillEntries entries is offered touches before the popup and scrolls.
  static constexpr int kScrollingTablePriority = -135;
  static constexpr int kStillTablePriority = -125;
  static constexpr int kStillEntries = 6;
  static constexpr float kConfettiInterval = 0.35f;
  static constexpr unsigned kConfettiRepeats = 12;
  static constexpr float kConfettiDelay = 0.15f;
  static constexpr int kConfettiSpread = 300;
  static constexpr float kConfettiLeft = 200;

  // The popup (autoreleased) for the level reached and the level before it, not yet shown; none
  // without its layout.
  static TKLevelUpPopUp* getInstance(int newLevel, int oldLevel);
  // A new, initialised node (autoreleased), or none.
  static TKLevelUpPopUp* create();
  TKLevelUpPopUp();
  ~TKLevelUpPopUp() override;
  void onEnter() override;
  void onExit() override;

  // The entries of the levels after oldLevel up to newLevel, the labels and the orders board's
  // new positions; the levels are reported to the SDKs.
  void initView(int newLevel, int oldLevel);
  void createTableView();
  // Takes the popup off its parent, then the new level's follow-up work.
  void removePopUp() override;
  // On the own farm, when train orders are enabled and none were generated yet.
  bool isTrainOrderUnlock() const;
  void closeButtonPressed(engine::Ref* sender);
  void onFacebookConnectSuccess() override;
  void onFacebookConnectFailed() override;
  engine::TableViewCell* createCellForIndex(engine::TableView* table, unsigned int row) override;
  // One burst of confetti at a random spot about the middle of the window.
  void playConfettiEffect(float dt);

  int getLevel() const { return m_newLevel; }
  int getPreviousLevel() const { return m_oldLevel; }
  // The entries shown (lent).
  KWArray* getEntries() const { return m_entries.get(); }
  TKLevelUpCellInfo* getEntry(int index) const;
  TKLevelUpCell* getPressedCell() const;

  void completedAnimationSequenceNamed(const char* name) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  unsigned int numberOfCellsInTableView(engine::TableView* table) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Menu, crossMenu);
  KW_LAYOUT_MEMBER(engine::Node, tableNode);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, newLevelLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundImage);
  KW_LAYOUT_MEMBER(engine::LabelTTF, unlockDescLabel);

 private:
  void mergeEntriesOfLevel(int level, KWMap* merged) const;
  void appendRewardEntries(int coins, int gems);
  void topUpOrdersBoard() const;
  void showMailBoxNotice() const;
  void playLevelTutorials(int level) const;
  void removeCurrentPopUp();
  bool touchOnTable(engine::Touch* touch) const override;
  void iconPressed() override;
  void iconLifted() override;

  int m_newLevel = 0;
  int m_oldLevel = 0;
  KWRef<KWArray> m_entries;
};
