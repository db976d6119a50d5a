// TKGemsAwardedPopup: the reward's icon, title and amount.
#include "TKGemsAwardedPopup.h"

#include <string>

#include "Classes/Common/TKUtil.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"

namespace {

// Fills a popup that announces a reward and closes it from either of its buttons. getInstance
// reads the layout, prepares the popup, looks the reward type up in a table for its icon and
// title, and then sets the amount and the fixed texts. OK closes it as a tap and the cross as a
// cancel, and neither reports to a delegate.
constexpr const char* kLayoutFile = "TKGemsAwardedPopup.ccbi";

// The icon and the title key of each reward.
struct Reward {
  kItemType type;
  KWLayoutMember<engine::Sprite> TKGemsAwardedPopup::*icon;
  const char* titleKey;
};
// Gems have a title key of their own, while the goods share one. A new reward type needs a row
// here to get an icon and a title.
const Reward kRewards[] = {
    {kItemTypeGems, &TKGemsAwardedPopup::gemsIcon, "GEMS_AWARDED_TITLE"},
    {kItemTypeWheat, &TKGemsAwardedPopup::wheatIcon, "ITEMS_AWARDED_TITLE"},
    {kItemTypeCorn, &TKGemsAwardedPopup::cornIcon, "ITEMS_AWARDED_TITLE"},
    {kItemTypeEggs, &TKGemsAwardedPopup::eggsIcon, "ITEMS_AWARDED_TITLE"},
    {kItemTypeChickenFeed, &TKGemsAwardedPopup::chickenFeedIcon, "ITEMS_AWARDED_TITLE"},
};

}  // namespace

TKGemsAwardedPopup* TKGemsAwardedPopup::create() { return engine::createAutoreleased<TKGemsAwardedPopup>(); }

TKGemsAwardedPopup* TKGemsAwardedPopup::getInstance(int32_t amount, kItemType type) {
  TKGemsAwardedPopup* popUp = KWReadLayoutView<TKGemsAwardedPopup>(kLayoutFile);
  if (!popUp) return nullptr;
  popUp->prepare();
  std::string title;
  for (const Reward& reward : kRewards) {
    // For corn, the gems and wheat rows are skipped, then cornIcon is shown and the title comes
    // from "ITEMS_AWARDED_TITLE".
    if (reward.type != type) continue;
    // A null icon is passed over, and the title is still set.
    if (engine::Sprite* icon = (popUp->*reward.icon).get()) icon->setVisible(true);
    title = TKUtil::localisedText(reward.titleKey);
  }
  popUp->m_amount = amount;
  TKNodeText::setText(popUp->pageTitleLbl.get(), title);
  TKNodeText::setLocalisedText(popUp->okTitleLbl.get(), "NETWORK_ACTION_OK");
  TKNodeText::setText(popUp->gemsCountLbl.get(), std::to_string(amount));
  TKNodeText::setLocalisedText(popUp->receivedTextLbl.get(), "GIFT_RECEIVED_TEXT");
  return popUp;
}

void TKGemsAwardedPopup::okPressed(engine::Ref*) {
  // Closing may drop the last other reference, so the popup holds itself until the handler
  // returns.
  engine::RefPtr<TKGemsAwardedPopup> self = engine::RefPtr<TKGemsAwardedPopup>::retain(this);
  closeWithTap();
}

void TKGemsAwardedPopup::crossPressed(engine::Ref*) {
  engine::RefPtr<TKGemsAwardedPopup> self = engine::RefPtr<TKGemsAwardedPopup>::retain(this);
  closeWithCancel();
}

engine::SEL_MenuHandler TKGemsAwardedPopup::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  // Handlers are given out only for this popup as target, by the names in the table below.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"okPressed", ENGINE_MENU_SEL(TKGemsAwardedPopup::okPressed)},
      {"crossPressed", ENGINE_MENU_SEL(TKGemsAwardedPopup::crossPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
