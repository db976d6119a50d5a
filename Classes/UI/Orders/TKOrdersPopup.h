// TKOrdersPopup: the truck orders popup, read from "TKOrdersPopup.ccbi": nine order cards, one per
// board position, and the detail of the selected order with up to six product bubbles; ship,
// delete, speed-up of a waiting slot, news and close. One instance at a time. The order data
// stays with the orders manager; the popup reads it and asks the manager to change it.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "Classes/UI/PopUpFramework/TKLayer.h"
#include "Classes/UI/PopUpFramework/TKLayoutLayer.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class KWMap;
class TKOrdersModel;
class TKOrderItem;
class TKOrderItemMenuCell;

class TKOrdersPopup : public TKLayoutLayer<TKLayer>, public AnimationNode {
 public:
  static constexpr const char* kLayoutFile = "TKOrdersPopup.ccbi";
  static constexpr int kTouchPriority = -132;
  static constexpr int kCardCount = 9;
  static constexpr int kBubbleCount = 6;
  static constexpr float kActionLockRelease = 1.0f;
  enum PendingAction { kPendingNone = 0, kPendingShip = 1, kPendingSpeedUp = 2 };

  // The one popup; built on first use. An existing one has its ship button follow the truck.
  static TKOrdersPopup* sharedOrderPopup();
  // The one popup when it exists, or null.
  static TKOrdersPopup* existingOrderPopup();
  // A new popup read from its layout and filled (autoreleased); none without a document.
  static TKOrdersPopup* getInstance();
  // A new, initialised node (autoreleased), or none; the layout reader's maker.
  static TKOrdersPopup* create();
  TKOrdersPopup();
  ~TKOrdersPopup() override;
  bool init() override;

  void refreshViews(int position);
  void populateOrdersView();
  // After a shipment: a fresh order replaces the selected one, which stays selected.
  void newOrder();
  void shipOrder();
  void deleteOrder();
  void enableTouchCB(float dt);
  void removeView();
  void playAnimation(const char* name, float tween);
  void setLabelsText();
  void initOrdersMenuArray();
  void initOrderItemsArray();

  void shipButtonPressed(engine::Ref* sender);
  void deleteButtonPressed(engine::Ref* sender);
  void speedUpButtonPressed(engine::Ref* sender);
  void newsButtonPressed(engine::Ref* sender);
  void closeButtonPressed(engine::Ref* sender);

  void removePopUp() override;
  // An order's object type.
  int getObjectType() override;
  // Outcome of a missing-goods offer; buying ships at once.
  void resourceNeededCallback(bool bought, int gemsPaid) override;
  void completedAnimationSequenceNamed(const char*) override {}

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // The template number of the selected order; empty when none is.
  const std::string& getSelectedOrderKey() const { return m_selectedOrderKey; }
  void setSelectedOrderKey(const std::string& key) { m_selectedOrderKey = key; }
  int getSelectedPosition() const { return m_selectedPosition; }
  // The card of a board position 1 to 9, else null.
  TKOrderItemMenuCell* getCard(int position) const;
  TKOrderItem* getBubble(int index) const;
  // The card of the selected position.
  TKOrderItemMenuCell* getSelectedCard() const { return getCard(m_selectedPosition); }
  bool getActionLock() const { return m_actionLock; }
  int getPendingAction() const { return m_pendingAction; }
  bool getIsClosing() const { return m_isClosing; }

  KW_LAYOUT_MEMBER(engine::Sprite, xpIcon_);
  KW_LAYOUT_MEMBER(engine::Sprite, gem_);
  KW_LAYOUT_MEMBER(engine::Menu, orderMenu_);
  KW_LAYOUT_MEMBER(engine::Sprite, coinIcon_);
  KW_LAYOUT_MEMBER(engine::MenuItem, newsBtn_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, noOrderLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, getNowLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, newsBtnLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, XPsCountLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, coinsCountLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, speedUpCostLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, orderFromLbl_);
  KW_LAYOUT_MEMBER(engine::MenuItem, crossMenuItem_);
  KW_LAYOUT_MEMBER(engine::MenuItem, shipMenuBtn_);
  KW_LAYOUT_MEMBER(engine::MenuItem, speedUpBtn_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, orderItemsLbl_);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSprite_);
  KW_LAYOUT_MEMBER(engine::MenuItem, deleteMenuBtn_);
  KW_LAYOUT_MEMBER(engine::Sprite, orderItemsBgSprite_);

 private:
  bool crossHeld() const;
  void placeTutorialArrow(int position);
  void refreshCards(KWMap* map, int position, int64_t now);
  void showWaitingOrder(TKOrdersModel* order);
  void showReadyOrder();
  bool showProducts(TKOrdersModel* order);
  void releaseLockLater();
  KWMap* orders() const;

  bool m_actionLock = true;
  engine::RefPtr<TKOrderItemMenuCell> m_cards[kCardCount];
  engine::RefPtr<TKOrderItem> m_bubbles[kBubbleCount];
  bool m_isClosing = false;
  int m_pendingAction = kPendingNone;
  std::string m_selectedOrderKey;
  int m_selectedPosition = 0;
};
