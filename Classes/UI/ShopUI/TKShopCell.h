// TKShopCell: one row of the build shop for one catalogue item: picture, name, description, price
// (or "Charity"), the lock of a higher level, placed against allowed counts, the inventory count
// and the new-item marks. It says whether the item may be dragged out now and whether a touch
// hits its picture; buying is decided elsewhere. Read from "TKShopCell.ccbi".
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Classes/UI/PopUpFramework/TKLayoutCell.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKVGProduct;

class TKShopCell : public TKLayoutCell {
 public:
  static constexpr int kSpecialDecorationType = 27;
  static constexpr float kGrownScale = 1.15f;
  static constexpr uint8_t kLockedOpacity = 155;
  static constexpr uint8_t kLimitGrey = 200;

  // A new cell read from its document (autoreleased), or none.
  static TKShopCell* getInstance();
  // A new, initialised node (autoreleased), or none.
  static TKShopCell* create();
  ~TKShopCell() override;

  // Fills the row for the item; without one only the kept item is forgotten.
  void updateCell(TKVGProduct* item, bool showNewMarks);
  // Lock, limit, inventory and new marks of the item; nothing without one.
  void manageLevelUpSettings(TKVGProduct* item, bool showNewMarks);
  bool isPurchasable() const { return purchasable; }
  TKVGProduct* getShopItem() const { return shopItem; }
  bool getSepecialDecorationFlag() const { return specialDecoration; }
  void setSepecialDecorationFlag(bool flag) { specialDecoration = flag; }
  // The picture at 1.15 while on and the item purchasable, else 1.0.
  void imageIconScaleUp(bool on);
  // Whether the point (cell space) lies on the picture's frame.
  bool imageIconTouched(const engine::Point& point) const;

  // The first rewarded item keys of the charity packs "1", "2" and "3"; an empty text for a
  // pack that is missing or grants nothing (logged).
  static std::array<std::string, 3> getCharityRewardKeys();

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Sprite, newImg);
  KW_LAYOUT_MEMBER(engine::Sprite, glowImg);
  KW_LAYOUT_MEMBER(engine::Sprite, lockIcon);
  KW_LAYOUT_MEMBER(engine::LabelTTF, newLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, dropArrow);
  KW_LAYOUT_MEMBER(engine::Sprite, itemImage);
  KW_LAYOUT_MEMBER(engine::Sprite, bubbleIcon);
  KW_LAYOUT_MEMBER(engine::LabelTTF, bubbleLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundImg);
  KW_LAYOUT_MEMBER(engine::Sprite, itemPriceBgBar);
  KW_LAYOUT_MEMBER(engine::Sprite, itemPriceImage);
  KW_LAYOUT_MEMBER(engine::LabelTTF, itemNameLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, itemDescLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, itemPriceLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, itemCountLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, itemImgBackground);
  KW_LAYOUT_MEMBER(engine::LabelTTF, inventoryTextLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, inventoryCountLabel);

 private:
  void fillPrice(TKVGProduct* item);
  void showPicture(TKVGProduct* item);
  void showUnlocked(TKVGProduct* item, int level);
  void showNewMarks(TKVGProduct* item, int level);

  bool purchasable = true;
  bool specialDecoration = false;
  TKVGProduct* shopItem = nullptr;  // a catalogue row; the catalogue holds it while the shop is open
};
