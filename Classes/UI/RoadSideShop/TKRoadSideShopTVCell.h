// TKRoadSideShopTVCell: one cell of the roadside shop popup's slot table, read from
// "TKRoadSideShopCell.ccbi": a sale slot drawn by its status and by whether the player owns the
// stall, or one of the two add cells (a slot for friends, or one for gems or coins). It holds no
// state of the slot; the popup redraws it and handles its taps.
#pragma once

#include <string>

#include "Classes/Backend/Models/TKShopSlotModel.h"
#include "Classes/Social/TKProfileImageDelegate.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableViewCell.h"

class TKShopGameStateHandler;

class TKRoadSideShopTVCell : public engine::TableViewCell,
                             public engine::SelectorResolver,
                             public KWLayoutMembers,
                             public TKProfileImageDelegate {
 public:
  static constexpr float kPressedScale = 0.8f;

  // A new cell read from its document with its fixed texts (autoreleased), or none.
  static TKRoadSideShopTVCell* getInstance();
  static TKRoadSideShopTVCell* create();
  ~TKRoadSideShopTVCell() override;
  bool init() override;

  // "SOLD_TEXT", "RSSHOP_CREATE_NEW_SALE" and the labels' white strokes.
  void setLabelsFont();
  // Draws the slot in the look of its status, for the owner or a visitor.
  void updateCell(TKShopSlotModel* slot);
  // Draws an add cell: friends (value = friends needed), or gems or coins (value = the cost).
  void updateCellForAddCell(tk_kAddMoreCells kind, int value);
  void scaleDownCell();
  void scaleToNormalCell();
  // The buyer's picture of a sold slot: downloaded for a Facebook id, else a stand-in.
  void setUserFacebookImage(const std::string& facebookId, const std::string& buyerKey);

  void updateImageTextureForId(const std::string& socialId, const std::string& userId,
                               engine::Texture2D* texture) override;
  // A purchase's answer; the cell has nothing to do with it.
  virtual void tkShopRequestSucess(TKShopGameStateHandler*, TKShopSlotModel*) {}

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }

  int getPictureTag() const { return m_pictureTag; }

  KW_LAYOUT_MEMBER(engine::Sprite, cellBgSp_);
  KW_LAYOUT_MEMBER(engine::Sprite, newsSp_);
  KW_LAYOUT_MEMBER(engine::Sprite, itemIconSp_);
  KW_LAYOUT_MEMBER(engine::Sprite, currancyIconSp_);
  KW_LAYOUT_MEMBER(engine::Sprite, priceStripSprite_);
  KW_LAYOUT_MEMBER(engine::Sprite, lockedItemBg_);
  KW_LAYOUT_MEMBER(engine::Sprite, friendAddSp_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, soldLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, itemCountLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, lockItemLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, coinsCountLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, buyerNameLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, unlockMessageLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, CreateNewSaleLabel_);
  KW_LAYOUT_MEMBER(engine::Sprite, specialCellCurrancyIconSp_);
  KW_LAYOUT_MEMBER(engine::Sprite, specialCellPriceStripSprite_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, specialCellCoinsCountLabel_);

 private:
  // Withdraws the registration of an earlier buyer's picture.
  void dropPictureRegistration();
  void drawLevelLock(TKShopSlotModel* slot);

  int m_pictureTag = -1;
};
