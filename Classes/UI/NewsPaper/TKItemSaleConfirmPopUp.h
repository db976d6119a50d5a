// TKItemSaleConfirmPopUp: the special item sale's confirmation over the newspaper
// ("TKItemSaleConfirmPopUp.ccbi"): the good, the quantity, the full and the discounted price of
// the batch, the discount text and the time left; the buy button buys the batch at the
// discounted price. It closes itself when the sale's time is up.
#pragma once

#include "Classes/Main/TKMainController.h"
#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWWeak.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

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
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Laid-out members.
  engine::RefPtr<engine::Sprite> itemIcon;
  engine::RefPtr<engine::Menu> buttonsMenu;
  engine::RefPtr<engine::LabelTTF> descLabel;
  engine::RefPtr<engine::LabelTTF> itemCount;
  engine::RefPtr<engine::LabelTTF> titleLabel;
  engine::RefPtr<engine::LabelTTF> timerLabel;
  engine::RefPtr<engine::Sprite> itemPriceIcon;
  engine::RefPtr<engine::LabelTTF> itemSaleLabel;
  engine::RefPtr<engine::LabelTTF> itemNameLabel;
  engine::RefPtr<engine::MenuItem> purchaseButton;
  engine::RefPtr<engine::Sprite> backgroundSprite;
  engine::RefPtr<engine::LabelTTF> itemActualPrice;
  engine::RefPtr<engine::LabelTTF> itemDicountPrice;
  engine::RefPtr<engine::LabelTTF> purchaseButtonText;
  engine::RefPtr<engine::Sprite> purchaseButtonIcon;
  engine::RefPtr<engine::LabelTTF> puchaseButtonPrice;

 private:
  // Buys the batch; false when nothing was bought.
  bool buy(TKItemSaleModel* sale, const TKItemSaleBatchPrices& prices);

  // Both watched: the newspaper may close and a new campaign may replace the sale model.
  engine::WeakPtr<TKNewsPaperLayer> m_newspaper;
  KWWeak<TKItemSaleModel> m_sale;
};
