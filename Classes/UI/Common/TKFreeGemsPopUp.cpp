// TKFreeGemsPopUp: the offer's icon and texts, and its two buttons.
#include "TKFreeGemsPopUp.h"

#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/VideoAds/TKFreeItemsWrapperDelegate.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"
#include "services/analytics/TKAnalyticsManager.h"

namespace {

// Fills a video offer popup and answers its two buttons. getInstance reads the layout, prepares
// the popup and stores the offer's data before choosing the icon, because showIcon asks the stored
// delegate for the ticket colour. Both buttons follow one order: close the popup, log an analytics
// event, then call the delegate if there was one. The buttons reach their handlers through the
// selector names resolved at the end.
constexpr const char* kLayoutFile = "TKFreeGemsPopUp.ccbi";

// The icon each good of the newspaper's offer shows.
struct GoodIcon {
  kItemType type;
  // A pointer to member, so one shared table serves every popup; showIcon applies it to its own
  // instance.
  KWLayoutMember<engine::Sprite> TKFreeGemsPopUp::*sprite;
};
// Gems have no row, since their icon depends on the ticket colour and showIcon handles them first.
const GoodIcon kGoodIcons[] = {
    {kItemTypeWheat, &TKFreeGemsPopUp::wheat},
    {kItemTypeCorn, &TKFreeGemsPopUp::corn},
    {kItemTypeEggs, &TKFreeGemsPopUp::eggs},
    {kItemTypeChickenFeed, &TKFreeGemsPopUp::chickenFeed},
};

void show(engine::Sprite* sprite, bool visible) {
  // A sprite that is null is skipped, so callers need no check of their own.
  if (sprite) sprite->setVisible(visible);
}

void logEvent(const char* id) { TKAnalyticsManager::sharedTKAnalyticsManager()->logVideoAdsEvent(id); }

}  // namespace

TKFreeGemsPopUp* TKFreeGemsPopUp::create() { return engine::createAutoreleased<TKFreeGemsPopUp>(); }

TKFreeGemsPopUp* TKFreeGemsPopUp::getInstance(TKFreeItemsWrapperDelegate* delegate, kItemType type, int32_t count,
                                              const std::string& title, const std::string& text) {
  TKFreeGemsPopUp* popUp = KWReadLayoutView<TKFreeGemsPopUp>(kLayoutFile);
  if (!popUp) return nullptr;
  popUp->prepare();
  popUp->m_count = count;
  popUp->m_delegate = engine::WeakPtr<TKFreeItemsWrapperDelegate>(delegate);
  popUp->m_title = title;
  popUp->m_text = text;
  popUp->showIcon(type);
  TKNodeText::setText(popUp->pageTitleLbl.get(), title);
  TKNodeText::setLocalisedText(popUp->watchTitleLbl.get(), "WATCH_VIDEO_ADS");
  // The count fills the placeholder only in the label; m_text keeps the text as it was passed in.
  TKNodeText::setText(popUp->receivedTextLbl.get(), KWLocaleManager::formatText(text, {std::to_string(count)}));
  return popUp;
}

void TKFreeGemsPopUp::showIcon(kItemType type) {
  if (type == kItemTypeGems) {
    TKFreeItemsWrapperDelegate* delegate = m_delegate.get();
    // Without a delegate, or with a ticket of another colour, the yellow ticket is shown.
    const bool red = delegate && delegate->getTicketType() == kVideoAdsTicketTypeRed;
    show(yellowTicket.get(), !red);
    show(redTicket.get(), red);
    return;
  }
  for (const GoodIcon& icon : kGoodIcons) {
    // This only turns an icon on and hides none of the others; a type without a row changes
    // nothing.
    if (icon.type == type) show((this->*icon.sprite).get(), true);
  }
}

// The delegate is taken, and kept alive, before the popup closes: closing may free either.
void TKFreeGemsPopUp::watchPressed(engine::Ref*) {
  engine::RefPtr<TKFreeGemsPopUp> self = engine::RefPtr<TKFreeGemsPopUp>::retain(this);
  TKFreeItemsWrapperDelegate* delegate = m_delegate.get();
  // The reference is held through the delegate's Ref side; the cast gives null for a delegate that
  // is not a Ref.
  auto held = engine::RefPtr<engine::Ref>::retain(dynamic_cast<engine::Ref*>(delegate));
  closeWithTap();
  logEvent("VIDEOADSWATCHCONFIRMED");
  if (delegate) delegate->showVideoAds();
}

// Keeps the popup and delegate alive in the same way as watchPressed, but closes as a cancel and
// ends by telling the delegate to remove the offer.
void TKFreeGemsPopUp::crossPressed(engine::Ref*) {
  engine::RefPtr<TKFreeGemsPopUp> self = engine::RefPtr<TKFreeGemsPopUp>::retain(this);
  TKFreeItemsWrapperDelegate* delegate = m_delegate.get();
  auto held = engine::RefPtr<engine::Ref>::retain(dynamic_cast<engine::Ref*>(delegate));
  closeWithCancel();
  logEvent("VIDEOADSWATCHCANCELED");
  if (delegate) delegate->remove();
}

engine::SEL_MenuHandler TKFreeGemsPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  // Names are resolved only when this popup is the target; another target gets null.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"watchPressed", ENGINE_MENU_SEL(TKFreeGemsPopUp::watchPressed)},
      {"crossPressed", ENGINE_MENU_SEL(TKFreeGemsPopUp::crossPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
