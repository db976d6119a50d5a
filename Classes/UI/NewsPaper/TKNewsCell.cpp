// TKNewsCell: the advert and sale looks, the sale's countdown and the seller's picture.
#include "TKNewsCell.h"

#include <algorithm>

#include "Classes/Common/TKAssetNames.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/ItemSale/TKItemSaleModel.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "TKItemSaleConfirmPopUp.h"
#include "TKNewsModel.h"
#include "TKNewsPaperLayer.h"
#include "platform/engine/Image.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"

namespace {

}  // namespace

TKNewsCell* TKNewsCell::create() { return engine::createAutoreleased<TKNewsCell>(); }

bool TKNewsCell::init() { return true; }

TKNewsCell* TKNewsCell::getInstance() { return KWReadLayoutView<TKNewsCell>(kLayoutFile); }

void TKNewsCell::showLook(bool sale) {
  TKNodeText::setShown(newsCellSpNode.get(), !sale);
  TKNodeText::setShown(saleCellSpNode.get(), sale);
}

void TKNewsCell::updateCell(TKNewsModel* advert) {
  m_sale = KWWeak<TKItemSaleModel>();
  // Stops a countdown left from an earlier sale, which could otherwise rebuild the newspaper from
  // a cell that now shows an advert. A picture update still waiting for the previous seller is
  // dropped too.
  unscheduleAllSelectors();
  m_shownFacebookId.clear();
  if (advert) {
    m_shownFacebookId = advert->getfbUserId();
    setPlayIcon(false, true);
    TKNodeText::setText(userNameLabel.get(), advert->getUserName());
    TKNodeText::setText(itemQuantityLabel.get(), std::to_string(advert->getQuantity()));
    TKNodeText::setText(itemPriceLabel.get(), advert->getPrice() == 0 ? "Free" : std::to_string(advert->getPrice()));
    // A good the catalogue lacks keeps the name and picture shown before.
    if (VGObject* good = VGObject::getObjectForKey(advert->getMetaId())) {
      TKNodeText::setText(itemNameLabel.get(), good->getName());
      TKUtil::setSpriteTexture(itemImageIcon.get(), TKUtil::getThumnailImagePath(advert->getMetaId()));
    }
  }
  showLook(false);
}

void TKNewsCell::updateCell(TKItemSaleModel* sale) {
  m_shownFacebookId.clear();
  if (sale) {
    m_sale = KWWeak<TKItemSaleModel>(sale);
    const int discount = sale->getDiscount();
    TKNodeText::setText(
        itemOfferRateLabelS.get(),
        KWLocaleManager::formatText(TKUtil::localisedText("IN_APP_SALE_TEXT"), {std::to_string(discount)}));
    TKNodeText::setLocalisedText(titleLabelS.get(), "SPECIAL_ITEM_SALE_TITLE_TEXT");
    TKItemSaleBatchPrices prices;
    if (TKItemSaleConfirmPopUp::batchPrices(sale, &prices)) {
      TKNodeText::setText(itemNameLabelS.get(), prices.product->getName());
      TKUtil::setSpriteTexture(itemImageIconS.get(), TKUtil::getThumnailImagePath(sale->getItemId()));
      TKNodeText::setText(itemQuantityLabelS.get(), "x " + std::to_string(sale->getQuantity()));
      TKNodeText::setText(itemOriginalPriceLabelS.get(), std::to_string(prices.fullPrice));
      TKNodeText::setText(itemDiscountPriceLabelS.get(), std::to_string(std::max(prices.discountedPrice, 0)));
      TKUtil::setSpriteTexture(itemPriceIconS.get(),
                               prices.currency == kGPremiumItemTypeCoins ? TKAsset::kCoinIcon : TKAsset::kGemIcon);
      TKNodeText::setText(timerLabelS.get(), TKUtil::getDigitalFormattedTime(remainingSaleTime()));
      schedule(ENGINE_SCHEDULE_SEL(TKNewsCell::updateSaleItemTime), kTickSeconds);
    }
  }
  showLook(true);
}

int TKNewsCell::remainingSaleTime() const {
  TKItemSaleModel* sale = m_sale.get();
  if (!sale) return 0;
  // A sale past its end yields 0 instead of a negative time: -3 becomes 0, which also ends the
  // tick.
  return std::max(TKUtil::getRemainingTime(sale->getLastSeenAt(), sale->getOfferDuration()), 0);
}

void TKNewsCell::updateSaleItemTime(float) {
  // The model can vanish when a new campaign replaces it; the tick then stops without rebuilding
  // the newspaper.
  if (!m_sale) {
    unscheduleAllSelectors();
    return;
  }
  const int remaining = remainingSaleTime();
  TKNodeText::setText(timerLabelS.get(), TKUtil::getDigitalFormattedTime(remaining));
  if (remaining > 0) return;
  // The sale and the tick are let go before the rebuild, so this cell cannot ask for a second one.
  m_sale = KWWeak<TKItemSaleModel>();
  unscheduleAllSelectors();
  // The open newspaper builds its page again without the ended sale.
  TKControlLayer* hud = TKControlLayer::existingControlLayer();
  auto* paper = hud ? dynamic_cast<TKNewsPaperLayer*>(hud->getChildByTag(kPopUpTagNewspaper)) : nullptr;
  if (paper) {
    engine::RefPtr<TKNewsPaperLayer> keep = engine::RefPtr<TKNewsPaperLayer>::retain(paper);
    // initView takes the page's cells out and drops its references to them, this cell among them;
    // without this reference the cell could be destroyed inside its own tick.
    engine::RefPtr<TKNewsCell> self = engine::RefPtr<TKNewsCell>::retain(this);
    paper->initView();
  }
}

void TKNewsCell::setPlayIcon(bool play, bool priceIcon) {
  TKNodeText::setShown(itemPlayIcon.get(), play);
  TKNodeText::setShown(itemPriceIcon.get(), priceIcon);
}

void TKNewsCell::setDefaultUserImage(const std::string& userId) {
  const std::string file = TKUtil::isBotUser(userId) ? "bot" + userId + ".png" : TKAsset::kDefaultProfilePicture;
  TKUtil::setSpriteTexture(userImageIcon.get(), file);
}

void TKNewsCell::setRawDataTexture(std::shared_ptr<const TKNewsPicture> entry) { m_picture = std::move(entry); }

void TKNewsCell::updateNewsIconSel(float) {
  if (!m_picture || !userImageIcon) return;
  const TKNewsPicture& picture = *m_picture;
  // Received pixels go before a file path. A picture stored by path has empty pixels and width 0,
  // so it falls through to the last line.
  if (!picture.raw.empty() && picture.width > 0) {
    engine::RefPtr<engine::Image> image = engine::RefPtr<engine::Image>::adopt(new engine::Image());
    const auto* bytes = reinterpret_cast<const unsigned char*>(picture.raw.data());
    // The size is passed in bytes, four for each pixel word: 100 x 100 pixels are 10000 words and
    // 40000 bytes. The 8 is the bits per colour component.
    if (!image->initWithRawData(bytes, picture.raw.size() * sizeof(uint32_t), picture.width, picture.height, 8)) return;
    engine::RefPtr<engine::Texture2D> texture = engine::RefPtr<engine::Texture2D>::adopt(new engine::Texture2D());
    if (!texture->initWithImage(image.get())) return;
    userImageIcon->setTexture(texture.get());
    const engine::Size size = texture->getContentSize();
    // The rect follows the new texture's size, so the whole picture shows and not a part measured
    // for the previous one.
    userImageIcon->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    return;
  }
  if (!picture.path.empty()) TKUtil::setSpriteTexture(userImageIcon.get(), picture.path);
}

// The cell resolves no menu selectors; taps on entries are found by the newspaper from the cells'
// boxes.
engine::SEL_MenuHandler TKNewsCell::onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) { return nullptr; }
