// TKInAppPopUp: the shop of gem or coin packs for real money, three packs to a row with their
// prices and offer badges, the player's balance, and the button to the partner offer wall. A
// tapped pack is bought through the purchase overlay; while it is bought the popup stays.
// Read from "TKInAppPopUp.ccbi".
#pragma once

#include <string>

#include "Classes/InAppPurchase/TKInAppOverlayDelegate.h"
#include "Classes/UI/PopUpFramework/TKTablePopUp.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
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
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Laid-out members.
  engine::RefPtr<engine::Node> tableNode;
  engine::RefPtr<engine::Menu> menuButton_;
  engine::RefPtr<engine::LabelTTF> titleLabel;
  engine::RefPtr<engine::MenuItem> crossButton_;
  engine::RefPtr<engine::LabelTTF> earnGemsLabel_;
  engine::RefPtr<engine::MenuItem> earnGemsButton_;
  engine::RefPtr<engine::Sprite> backgroundSprite_;
  engine::RefPtr<engine::Sprite> currencyImageIcon;
  engine::RefPtr<engine::LabelTTF> currencyStatLabel;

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
