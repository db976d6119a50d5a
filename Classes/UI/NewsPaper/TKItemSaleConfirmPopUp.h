// TKItemSaleConfirmPopUp: the special item sale's confirmation over the newspaper
// ("TKItemSaleConfirmPopUp.ccbi"): the good, the quantity, the full and the discounted price of
// the batch, the discount text and the time left; the buy button buys the batch at the
// discounted price. It closes itself when the sale's time is up.
#pragma once

#include "Classes/Main/TKMainController.h"
#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWWeak.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class TKItemSaleModel;
class TKNewsPaperLayer;
class VGProduct;

// The prices of a sale's batch from its good's catalogue row.
struct TKItemSaleBatchPrices {
  VGProduct* product = nullptr;  // a catalogue row; the catalogue outlives the caller's use
  kGPremiumItemType currency = kGPremiumItemTypeGems;
  int unitPrice = 0;
  int fullPrice = 0;
  // The amount charged: quantity x the unit price less the discount, in single precision,
  // truncated. 0 or less for a discount of 100 or more.
  int discountedPrice = 0;
};

class TKItemSaleConfirmPopUp : public TKLayoutPopUp {
 public:
  static constexpr const char* kLayoutFile = "TKItemSaleConfirmPopUp.ccbi";
  static constexpr int kTouchPriority = -132;
  static constexpr float kTickSeconds = 0.5f;

  // False (prices untouched) without a sale or a catalogue product of its good.
  static bool batchPrices(TKItemSaleModel* sale, TKItemSaleBatchPrices* prices);

  // The popup read and filled for the running sale (autoreleased), or none.
  static TKItemSaleConfirmPopUp* getInstance(TKNewsPaperLayer* newspaper);
  static TKItemSaleConfirmPopUp* create();
  TKItemSaleConfirmPopUp();
  ~TKItemSaleConfirmPopUp() override;

  void initView();
  void updateSaleItemTime(float dt = 0);
  void purchaseButtonPressed(engine::Ref* sender);
  void closeButtonPressed(engine::Ref* sender);
  void removePopUp() override;

  TKItemSaleModel* getSale() const { return m_sale.get(); }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, itemIcon, "itemIcon_");
  KW_LAYOUT_MEMBER_NAMED(engine::Menu, buttonsMenu, "buttonsMenu_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, descLabel, "descLabel_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, itemCount, "itemCount_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, titleLabel, "titleLabel_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, timerLabel, "timerLabel_");
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, itemPriceIcon, "itemPriceIcon_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, itemSaleLabel, "itemSaleLabel_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, itemNameLabel, "itemNameLabel_");
  KW_LAYOUT_MEMBER_NAMED(engine::MenuItem, purchaseButton, "purchaseButton_");
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, backgroundSprite, "backgroundSprite_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, itemActualPrice, "itemActualPrice_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, itemDicountPrice, "itemDicountPrice_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, purchaseButtonText, "purchaseButtonText_");
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, purchaseButtonIcon, "purchaseButtonIcon_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, puchaseButtonPrice, "puchaseButtonPrice_");

 private:
  // Buys the batch; false when nothing was bought.
  bool buy(TKItemSaleModel* sale, const TKItemSaleBatchPrices& prices);

  // Both watched: the newspaper may close and a new campaign may replace the sale model.
  engine::WeakPtr<TKNewsPaperLayer> m_newspaper;
  KWWeak<TKItemSaleModel> m_sale;
};
