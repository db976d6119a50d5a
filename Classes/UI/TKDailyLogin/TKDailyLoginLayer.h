// TKDailyLoginLayer: the daily-login card game and its popup ("TKDailyLoginLayer.ccbi"). Each
// opening deals a new deck of up to twelve face-down cards from the catalogue row "2_10_1"; the
// first pick of the day is free, further picks cost gems while the day's allowance lasts. A
// card's prize is drawn by the kind weights when it turns and paid at once; the claim tap only
// flies it to the HUD. The rules live in TKDailyLoginLayerDeck.cpp, the screens here.
#pragma once

#include <string>

#include "Classes/UI/Common/BubbleAnimatedMenu.h"
#include "Classes/UI/Common/TKLabelStyle.h"
#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "Classes/UI/TKDailyLogin/TKRacoon.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class KWArray;
class KWMap;
class TKLabelStyle;
class TKRacoon;
class TKVGDailyLoginBonus;

class TKDailyLoginLayer : public TKLayoutPopUp, public BubbleAnimatedMenuTouchDelegate {
 public:
  static constexpr const char* kConfigurationKey = "2_10_1";
  static constexpr int kTouchPriority = -132;
  static constexpr int kCardCount = 12;
  // More entries left than this: the free pick of the day is still to come.
  static constexpr int kFreePickThreshold = 11;
  // The quest action of daily logins in a row.
  static constexpr int kDailyLoginQuestAction = 19;
  // itemTouched's answer for the prize icon while a claim is pending.
  static constexpr int kPrizeIconHit = 332;
  static constexpr int kAmountLabelTag = 0;
  static constexpr int kIconSpriteTag = 1;

  // The popup read from its document, dealt and waiting for its welcome (autoreleased, not yet
  // shown), or none. The raccoon that opened it (may be none) is watched, not retained.
  static TKDailyLoginLayer* getInstance(TKRacoon* racoon);
  static TKDailyLoginLayer* create();
  TKDailyLoginLayer();
  ~TKDailyLoginLayer() override;

  // ---- the rules ----
  // The item key and the quantity of an entry key ("2_2_1_150"); empty and 0 when it has no "_",
  // a quantity that is not a number from 0 is 0.
  static void splitEntryKey(const std::string& entryKey, std::string* itemKey, int* quantity);
  void populateSelectedItems();
  // New candidate maps (item key to 1.0); the caller releases them.
  KWMap* getGoodsItemsForLevelR(int level);
  KWMap* getUpgradeToolItemsForLevelR(int level);
  KWMap* getObstacleItemsMapForLevelR(int level);
  // Products of the store's categories (a JSON array of numbers) visible at the level and in this
  // version; none when the text is not such an array.
  KWMap* getProductProbMapForStoreAndCategoriesR(int level, int store, const std::string& categories,
                                                 bool skipObstacleTools);
  // Draws count entries of one kind from the candidates (which lose what is drawn); with the fill
  // flag a shortfall of candidates is made up with coin entries.
  KWMap* getResultItemsMapR(KWMap* candidates, int count, bool fillWithCoins);
  KWMap* putCoinsIntoSelectedMapR();
  KWMap* putGemsIntoSelectedMapR(int amount);
  int getRandomCoinsFor(float minimum, float maximum, int base);
  void loadGridObjectArray();
  void shuffleItemsArray();
  void updateSelectedItemIndexForKey(const std::string& entryKey);
  void deleteKeyFromItemsMapForType(const std::string& entryKey);
  // The draw of a pick on the card, with its payment and the day's bookkeeping.
  void changeTextureToActualItem(engine::Node* card);
  // Shows the entry on the card; with pay the prize is paid.
  void changeTextureToItem(engine::Node* card, const std::string& entryKey, bool pay);
  void changeTextureToback(engine::Node* card);
  // Whether another pick is offered now that the claimed entry is gone.
  bool canPlayAgain() const;
  int entriesLeft() const;

  // ---- the screens ----
  void setStatesForLables();
  void loadItemsToGrid();
  void updateAllItemTextures();
  void enableStartActionState();
  void disbleStartActionState();
  void startAction(engine::Ref* sender);
  void closePopUpClicked(engine::Ref* sender);
  void flipItems();
  void flipItemAtIndex(int number);
  void showCaloutWithText(const std::string& text, const std::string& entryKey);
  // The card number (1 to 12) under a touch location, kPrizeIconHit, or 0.
  int itemTouched(const engine::Point& location);
  // Takes the raccoon off the farm once the free pick is drawn, then the popup off its parent.
  void removePopUp() override;

  void showWelcomeAlert();
  void welComeAlertCloseCB();
  void showItemTapInstructionDialog();
  void itemTapInstructionCB();
  void checkToRepeatInstructionCalOut();
  void showWanaTryAgainCalOut();
  void closeWanaTryAgainCalOut();
  void showEndOfDayPlaysCalOut();
  void itemFlippedCB(engine::Node* card);
  void moveItemsToBar();

  void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  void menuTouchBegan(engine::Touch*, engine::Event*, engine::MenuItem*) override;
  void menuTouchMoved(engine::Touch*, engine::Event*, engine::MenuItem*) override;
  void menuTouchEnded(engine::Touch*, engine::Event*, engine::MenuItem*) override;
  void menuTouchCancelled(engine::Touch*, engine::Event*, engine::MenuItem*) override;

  // The deck (lent): the entries in deal order, and every entry of the deck.
  KWArray* getGridObjectArray() const { return gridObjectArray.get(); }
  KWMap* getSelectedItemsMap() const { return selectedItemsMap.get(); }
  KWMap* getTypeProbabilityMap() const { return typeProbabilityMap.get(); }
  KWMap* getItemsMapForType() const { return itemsMapForType.get(); }
  int getSelectedItemIndex() const { return selectedItemIndex; }
  int getMoveCost() const { return moveCost; }
  TKRacoon* getOpenerRacoon() const { return openerRacoon.get(); }
  bool getIsClaimPending() const { return isClaimPending; }
  bool getCanPickItem() const { return canPickItem && !isTouchLocked; }

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Menu, buttonsMenu);
  KW_LAYOUT_MEMBER(engine::Menu, startMenu_);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSp_);
  KW_LAYOUT_MEMBER(TKLabelStyle, titleTextLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, startLabel_);
  KW_LAYOUT_MEMBER(engine::MenuItem, startBtn_);
  KW_LAYOUT_MEMBER(engine::MenuItem, closeBtn_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, priceLbl_);
  KW_LAYOUT_MEMBER(engine::Sprite, gemSp_);
  KW_LAYOUT_MEMBER(engine::Node, startNode_);
  KW_LAYOUT_MEMBER(engine::Node, itemsNode_);
  engine::RefPtr<engine::Sprite> items_[kCardCount];
  KW_LAYOUT_MEMBER(engine::Node, centerNode_);
  KW_LAYOUT_MEMBER(engine::Sprite, calOutSp_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, desclbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, itemText_);
  KW_LAYOUT_MEMBER(engine::Sprite, itemIcon_);
  KW_LAYOUT_MEMBER(TKRacoon, racoonCcb_);
  KW_LAYOUT_MEMBER(engine::Node, racoon_);
  engine::RefPtr<engine::LabelTTF> currencyAmount_[kCardCount];

 private:
  static TKVGDailyLoginBonus* configuration();
  // The gems price of the next paid pick by the entries left (0 without the row).
  int priceOfNextPick() const;
  // The card of the number's place (0 to 11) among the children of "itemsNode_", or null.
  engine::Node* cardAt(int index) const;
  // The deck entry at the position, or empty.
  std::string entryAt(int index) const;
  // A kind of weight above 0 that still holds an entry of the deck, by weight; empty for none.
  std::string drawKind();
  // An entry of the kind still in the deck; empty for none.
  std::string drawEntryOfKind(const std::string& kind);
  // Pays the entry and sends its analytics record.
  void payEntry(const std::string& entryKey);
  // Records the free pick, or charges a paid one.
  void bookPick(bool freePick);
  std::string coinEntryKey();
  void addToDeck(KWMap* kindMap, const std::string& entryKey);
  void setTypeWeights();
  bool assignCard(const char* name, engine::Node* node);
  void claimPrize(const engine::Point& location);
  void flipAllItemsToCenter(engine::Node* card);
  void moveAllItemsToCenter(engine::Node* card);
  void playShuffleBack();
  void flipRestOfItems(engine::Node* card, int position);
  void runInstructionCycle(engine::Node* runner, float firstDelay);

  engine::WeakPtr<TKRacoon> openerRacoon;
  int goodsItemsProb = 0, toolsItemsProb = 0, expsItemsProb = 0, gemsItemsProb = 0, coinsItemsProb = 0;
  int goodsItemsCount = 0, toolsItemsCount = 0, expsItemsCount = 0;
  int premiumPlaysCount = 0;
  int gemsAmountForLevel = 0;
  int moveCost = 0;
  KWRef<KWMap> typeProbabilityMap;
  KWRef<KWMap> itemsMapForType;
  KWRef<KWMap> selectedItemsMap;
  KWRef<KWArray> gridObjectArray;
  int selectedItemIndex = 0;
  // The free card has been turned and paid (its entry may still be in the deck).
  bool freePickDrawn = false;

  bool isTouchLocked = false;
  bool canPickItem = false;
  bool isInstructionShown = false;
  bool isClaimPending = false;
  bool isAlertShown = false;
  bool isEndOfDayShown = false;
  bool isItemFlipping = false;
  bool isInstructionQueued = false;
  int itemsAtCenterCount = 0;
  int flippedItemNumber = 0;
  bool shuffleSoundPlayed = false;
  bool shuffleBackSoundPlayed = false;
};
