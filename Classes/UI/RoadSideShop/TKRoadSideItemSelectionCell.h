// TKRoadSideItemSelectionCell: one row of the roadside item picker's goods table, read from
// "TKRoadSideItemSelectionCell.ccbi": two stored goods side by side, each a picture with its held
// count. It answers which picture a touch hits and shrinks the pressed one; the panel does the rest.
#pragma once

#include "Classes/Storage/TKStorageItemModel.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableViewCell.h"

class TKRoadSideItemSelectionCell : public engine::TableViewCell,
                                    public engine::SelectorResolver,
                                    public KWLayoutMembers {
 public:
  enum Half : int { kLeftHalf = 1, kRightHalf = 2 };
  static constexpr float kPressedScale = 0.5f;
  static constexpr float kNormalScale = 0.7f;

  // A new cell read from its document, its count labels styled (autoreleased), or none.
  static TKRoadSideItemSelectionCell* getInstance();
  static TKRoadSideItemSelectionCell* create();
  bool init() override;

  // Shows the goods of both halves; a half without a good is hidden.
  void updateCell(TKStorageItemModel* left, TKStorageItemModel* right);
  // Whether the point (cell space) lies on a shown picture; a hit remembers its half.
  bool cellIconTouched(const engine::Point& point);
  // The good of the half last hit.
  TKStorageItemModel* getCurrentStorageItem() const;
  // The picture of the half last hit to its pressed or normal scale.
  void cellIconScaleDown(bool pressed);
  int getTouchedHalf() const { return m_touchedHalf; }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Sprite, item1_image);
  KW_LAYOUT_MEMBER(engine::LabelTTF, item1_countLabel);
  KW_LAYOUT_MEMBER(engine::Layer, CellLayer_);
  KW_LAYOUT_MEMBER(engine::Sprite, item2_image);
  KW_LAYOUT_MEMBER(engine::LabelTTF, item2_countLabel);

 private:
  static void showHalf(engine::Sprite* picture, engine::LabelTTF* count, TKStorageItemModel* item);

  int m_touchedHalf = kLeftHalf;
  // Held while shown; the panel's goods list holds them too.
  KWRef<TKStorageItemModel> m_left;
  KWRef<TKStorageItemModel> m_right;
};
