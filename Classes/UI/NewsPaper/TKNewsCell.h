// TKNewsCell: one entry of the newspaper ("TKNewspaperCell.ccbi"): an advert (seller, good,
// quantity and price, "Free" for 0; the video offer with its play icon) or the special item
// sale (good, quantity, full and discounted price, discount text and a countdown that rebuilds
// the newspaper when the sale ends), and the seller's picture from the newspaper's cache.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWWeak.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableViewCell.h"

class TKItemSaleModel;
class TKNewsModel;

// A seller's picture as the newspaper keeps it by Facebook id: the received pixel words (RGBA,
// width x height of them), or the file of a downloaded picture.
struct TKNewsPicture {
  std::vector<uint32_t> raw;
  int width = 0;
  int height = 0;
  std::string path;
};

class TKNewsCell : public engine::TableViewCell,
                   public engine::SelectorResolver,
                   public KWLayoutMembers {
 public:
  static constexpr const char* kLayoutFile = "TKNewspaperCell.ccbi";
  static constexpr float kTickSeconds = 0.5f;

  // The cell read from its document (autoreleased), or none.
  static TKNewsCell* getInstance();
  static TKNewsCell* create();
  bool init() override;

  // The advert look; none shows the look with the cell's earlier texts.
  void updateCell(TKNewsModel* advert);
  // The sale look with its countdown.
  void updateCell(TKItemSaleModel* sale);
  void setPlayIcon(bool play, bool priceIcon);
  // "userDefaultDP.png", or "bot<id>.png" for a bot user.
  void setDefaultUserImage(const std::string& userId);
  // Takes the newspaper's picture; none forgets the one taken.
  void setRawDataTexture(std::shared_ptr<const TKNewsPicture> entry);
  // Shows the picture taken; the newspaper schedules it for the next frame.
  void updateNewsIconSel(float dt = 0);
  void updateSaleItemTime(float dt = 0);

  // The Facebook id of the advert shown; empty for the sale, the video offer and a seller without.
  const std::string& getShownFacebookId() const { return m_shownFacebookId; }
  TKItemSaleModel* getSale() const { return m_sale.get(); }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Sprite, userImageIcon);
  KW_LAYOUT_MEMBER(engine::Sprite, itemPriceIcon);
  KW_LAYOUT_MEMBER(engine::Sprite, itemImageIcon);
  KW_LAYOUT_MEMBER(engine::LabelTTF, userNameLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, itemNameLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, itemPriceLabel);
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, newsCellSpNode, "newsCellSpNode_");
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, saleCellSpNode, "saleCellSpNode_");
  KW_LAYOUT_MEMBER(engine::LabelTTF, itemQuantityLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, itemPlayIcon);
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, titleLabelS, "titleLabelS_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, timerLabelS, "timerLabelS_");
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, itemPriceIconS, "itemPriceIconS_");
  KW_LAYOUT_MEMBER_NAMED(engine::Sprite, itemImageIconS, "itemImageIconS_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, itemNameLabelS, "itemNameLabelS_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, itemQuantityLabelS, "itemQuantityLabelS_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, itemOfferRateLabelS, "itemOfferRateLabelS_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, itemDiscountPriceLabelS, "itemDiscountPriceLabelS_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, itemOriginalPriceLabelS, "itemOriginalPriceLabelS_");

 private:
  void showLook(bool sale);
  int remainingSaleTime() const;

  // The sale manager's model; watched, since a new campaign may replace it.
  KWWeak<TKItemSaleModel> m_sale;
  std::shared_ptr<const TKNewsPicture> m_picture;
  std::string m_shownFacebookId;
};
