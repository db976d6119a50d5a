// TKInAppCell: one row of the coins and gems shop with up to three packs, each a picture, its
// name, amount and price, and the sale or bonus badge of the current offer. Read from
// "TKInAppCell.ccbi".
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutCell.h"
#include "platform/engine/Forward.h"

class TKVGInAppItem;

class TKInAppCell : public TKLayoutCell {
 public:
  static constexpr int kColumns = 3;
  static constexpr float kPressedScale = 0.8f;

  // A new cell read from its document (autoreleased), or none.
  static TKInAppCell* getInstance();
  static TKInAppCell* create();
  ~TKInAppCell() override;

  // Fills the columns; a null pack leaves its column empty and hidden.
  void updateCell(TKVGInAppItem* item1, TKVGInAppItem* item2, TKVGInAppItem* item3);
  // The sale and bonus badges of the current offers.
  void renderInAppOffersView();
  // Whether the point (cell space) is on a column's frame; keeps the column hit.
  bool cellIconTouched(const engine::Point& point) override;
  void cellIconScaleDown(bool pressed);
  bool isCellIconVisible() const;
  // The pack of the column last hit, or none.
  TKVGInAppItem* getSelectedInAppItem() const;
  int getSelectedColumn() const { return selectedColumn; }
  TKVGInAppItem* getColumnItem(int column) const;

  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // The laid-out members of one column.
  struct Column {
    engine::RefPtr<engine::Sprite> itemImage;
    engine::RefPtr<engine::LabelTTF> titleLabel;
    engine::RefPtr<engine::Sprite> itemOfferImage;
    engine::RefPtr<engine::Sprite> backgroundImage;
    engine::RefPtr<engine::LabelTTF> itemValueLabel;
    engine::RefPtr<engine::LabelTTF> itemPriceLabel;
    engine::RefPtr<engine::LayerColor> cutPriceLayer;
    engine::RefPtr<engine::LayerColor> cutValueLayer;
    engine::RefPtr<engine::Sprite> itemOfferRateImage;
    engine::RefPtr<engine::LabelTTF> itemOfferRateLabel;
    engine::RefPtr<engine::LabelTTF> itemOfferRateValueLabel;
  };
  // Columns 1 to 3 at indices 0 to 2.
  Column columns[kColumns];

 private:
  void fillColumn(Column& column, TKVGInAppItem* item);
  void renderOffer(Column& column, TKVGInAppItem* item);
  engine::Sprite* selectedFrame() const;

  int selectedColumn = 0;  // none before the first hit
  TKVGInAppItem* columnItems[kColumns] = {nullptr, nullptr, nullptr};  // not owned
};
