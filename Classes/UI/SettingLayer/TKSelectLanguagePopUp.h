// TKSelectLanguagePopUp: lists the build's languages two to a row in a table of flags and
// switches the game's language as soon as a flag is tapped; closing after a switch lets the HUD,
// the tutorial and the purchase overlay refresh their texts and updates the settings popup's flag.
// Read from "TKSelectLanguagePopUp.ccbi".
#pragma once

#include "Classes/UI/PopUpFramework/TKTablePopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class KWArray;
class TKLanguageCell;

class TKSelectLanguagePopUp : public TKTablePopUp {
 public:
  static constexpr int kTouchPriority = -132;
  // A table of more than four languages takes touches before the popup and scrolls.
  static constexpr int kScrollingTablePriority = -135;
  static constexpr int kStillTablePriority = -125;
  static constexpr float kCellWidth = 737;
  static constexpr float kCellHeight = 150;
  static constexpr int kLanguagesPerRow = 2;

  // The popup read from its document, autoreleased; none when the document gives none.
  static TKSelectLanguagePopUp* getInstance();
  static TKSelectLanguagePopUp* create();
  TKSelectLanguagePopUp();

  // Fills the list from the build configuration and builds the table.
  void creatView();
  void createTableView();
  void closeButtonPressed(engine::Ref* sender);
  // The refreshes after a switch, the settings popup's flag, then off the parent.
  void removePopUp() override;

  KWArray* getLanguageInfos() const { return languageInfos.get(); }
  engine::TableView* getLanguageTable() const { return getTableView(); }
  bool getIsLanguageChanged() const { return isLanguageChanged; }
  TKLanguageCell* getTouchedCell() const;

  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  engine::TableViewCell* createCellForIndex(engine::TableView* table, unsigned int idx) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Node, tableNode);
  KW_LAYOUT_MEMBER(engine::Menu, languageMenu);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundImage);

 private:
  void setTitle();
  bool touchOnTable(engine::Touch* touch) const override;
  // A held flag grows; lifted, it switches to its language; cancelled, it only shrinks back.
  void iconPressed() override;
  void iconLifted() override;
  void iconCancelled() override;

  KWRef<KWArray> languageInfos;
  bool isLanguageChanged = false;
};
