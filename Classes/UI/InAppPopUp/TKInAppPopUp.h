// TKInAppPopUp: the shop of gem or coin packs for real money, three packs to a row with their
// prices and offer badges, the player's balance, and the button to the partner offer wall. A
// tapped pack is bought through the purchase overlay; while it is bought the popup stays.
// Read from "TKInAppPopUp.ccbi".
#pragma once

#include <string>

#include "Classes/InAppPurchase/TKInAppOverlayDelegate.h"
#include "Classes/UI/PopUpFramework/TKTablePopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "services/tessera/TesseraWrapperDelegate.h"

class KWArray;
class TKInAppCell;

class TKInAppPopUp : public TKTablePopUp, public TKInAppOverlayDelegate, public TesseraWrapperDelegate {
 public:
  static constexpr int kTouchPriority = -132;
  // More packs than this make the table take touches before the popup, so it scrolls.
  static constexpr int kStillPackLimit = 6;
  static constexpr int kScrollingTablePriority = -135;
  static constexpr int kStillTablePriority = -125;
  static constexpr float kCellWidth = 795;
  static constexpr float kCellHeight = 204;
  static constexpr float kTouchResetDelay = 2.0f;
  static constexpr int kPacksPerRow = 3;

  // The popup read from its document and filled for gems (1) or coins (2), autoreleased; none
  // when the document gives none. The caller shows it.
  static TKInAppPopUp* getInstance(int type);
  static TKInAppPopUp* create();
  TKInAppPopUp();
  ~TKInAppPopUp() override;

  void initViewFor(int type);
  void sortInappItems();
  void refreshCurrencyTab();
  void reloadTableView(float dt = 0.0f);
  void closeButtonPressed(engine::Ref* sender);
  void earnGemsButtonPressed(engine::Ref* sender);
  void resetTouchCount(float dt = 0.0f);
  void removePopUp() override;

  int getPremiumType() const { return premiumType; }
  int getTab() const { return premiumType; }
  KWArray* getInAppItems() const { return inAppItems.get(); }
  const std::string& getPurchaseProductId() const { return purchaseProductId; }
  TKInAppCell* getSelectedCell() const;
  bool getOfferWallOpened() const { return offerWallOpened; }

  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  engine::TableViewCell* createCellForIndex(engine::TableView* table, unsigned int idx) override;

  // Purchase results.
  void inAppFailedForIdentifier() override;
  void inAppSuccessForIdentifier() override;
  void inAppSuccessForIdentifierBeforeForcePost() override;

  // The partner SDK's own processes.
  void tesseraProcessStarted() override;
  void tesseraProcessEnded() override;
  void tesseraWrapperInstalledFriendsSuccess(const std::string&, const std::string&) override {}
  void onTesseraProcessEnded(float dt);
  void refreshCurrencyTabNextFrame(float dt);

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Node, tableNode);
  KW_LAYOUT_MEMBER(engine::Menu, menuButton_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLabel);
  KW_LAYOUT_MEMBER(engine::MenuItem, crossButton_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, earnGemsLabel_);
  KW_LAYOUT_MEMBER(engine::MenuItem, earnGemsButton_);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSprite_);
  KW_LAYOUT_MEMBER(engine::Sprite, currencyImageIcon);
  KW_LAYOUT_MEMBER(engine::LabelTTF, currencyStatLabel);

 private:
  void setUpEarnButton();
  bool touchOnTable(engine::Touch* touch) const override;
  // A held pack's column is pressed; lifted, the pack is bought; cancelled, it is only released.
  void iconPressed() override;
  void iconLifted() override;
  void iconCancelled() override { releaseSelection(); }
  void releaseSelection();
  void purchaseEnded();

  KWRef<KWArray> inAppItems;
  std::string purchaseProductId;
  int premiumType = 0;
  bool offerWallOpened = false;
};
