// TKResourceNeedPopUpLayer: the missing-resources popup. Shows every missing good or currency three
// to a row with one total price and buys all of it at once: the goods go into barn or silo, the
// price is taken, and the calling layer hears (true, gems) once; any other removal tells it
// (false, 0) once. Read from "TKResourceNeedPopUpLayer.ccbi".
#pragma once

#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

#include <string>

#include "Classes/UI/PopUpFramework/TKTablePopUp.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class KWArray;
class TKLayer;
class TKResourceNeededCell;

class TKResourceNeedPopUpLayer : public TKTablePopUp {
 public:
  static constexpr int kRecordsPerRow = 3;
  static constexpr float kCellWidth = 720;
  static constexpr float kCellHeight = 120;
  static constexpr int kTouchPriority = -132;
  // A table of more than six records takes touches before the popup and scrolls.
  static constexpr int kScrollingTablePriority = -135;
  static constexpr int kStillTablePriority = -125;
  static constexpr float kShortTableShift = 60;

  // The popup read from its document for the records and the calling layer (retained, may be
  // none), autoreleased and not yet shown; none when the document gives none.
  static TKResourceNeedPopUpLayer* getInstance(KWArray* records, TKLayer* layer);
  static TKResourceNeedPopUpLayer* create();
  TKResourceNeedPopUpLayer();

  void setMessage(const std::string& message);
  void setTitle(const std::string& title);
  int getTotalBucksPrice() const { return totalBucksPrice; }
  int getTotalCoinsPrice() const { return totalCoinsPrice; }
  KWArray* getRecords() const { return records.get(); }
  TKResourceNeededCell* getPressedCell() const;

  // Copies the records, computes the totals, shows the price and builds the table.
  void initView(KWArray* newRecords);
  void createTableView();
  engine::TableViewCell* createCellForIndex(engine::TableView* table, unsigned int row) override;
  void setLabelsText();
  void crossButtonPressed(engine::Ref* sender);
  void purchaseButtonPressed(engine::Ref* sender);
  // Stores the goods and pays every record, then tells the calling layer; false (nothing
  // changed, nothing told) when a record cannot be bought.
  bool updateUserInventory();
  void makeLog(const std::string& eventSuffix, const std::string& valueKey);
  // Tells the calling layer (false, 0) unless a purchase was made, then off the parent.
  void removePopUp() override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  unsigned int numberOfCellsInTableView(engine::TableView* table) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Node, tableNode);
  KW_LAYOUT_MEMBER(engine::Menu, buttonsMenu_);
  KW_LAYOUT_MEMBER(engine::Sprite, priceIcon1);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, messageLbl_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, priceLabel1);
  KW_LAYOUT_MEMBER(engine::LabelTTF, buttonTextLbl_);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSprite_);

 private:
  void report(bool bought, int gems);
  bool recordsCanBeBought() const;
  bool touchOnTable(engine::Touch* touch) const override;
  void iconPressed() override;
  void iconLifted() override;

  engine::RefPtr<TKLayer> callingLayer;
  KWRef<KWArray> records;
  bool reportOnRemoval = true;
  int totalBucksPrice = 0;
  int totalCoinsPrice = 0;
};
