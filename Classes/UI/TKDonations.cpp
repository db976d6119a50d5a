// TKDonations: reading and filling the popup, the donate buttons and the purchase's outcome.
#include "TKDonations.h"

#include <charconv>
#include <sstream>

#include "Classes/Catalogue/Configuration/TKVGInAppItem.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/InAppPurchase/TKInAppOverlay.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/LearnMoreUI/TKLearnMoreLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/TKThankYouDonate.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "services/tessera/TesseraX.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/catalogue/VGCategory.h"
#include "virtual_goods/config/VGGameConfig.h"

namespace {

// Fills the donation popup from the catalogue and carries one purchase from button tap to thanks.
// The table kDonationRows ties each button to a charity item key and to the members that display
// it, so showDonationPop and the button handlers work on the same rows. getInstance only reads the
// layout, so a caller still has to run showDonationPop, which also disables the buttons of rows it
// cannot show. donate sets busy and hands this popup to the purchase overlay as delegate; the
// overlay's callbacks then either free the buttons or, after a delay, replace the popup with the
// thank-you one.
constexpr const char* kLayoutFile = "TKDonations.ccbi";

TKPopUpManager* popUps() { return TKGameState::sharedGameState()->getPopUpManager(); }

// The whole text as a decimal number, or false.
bool readNumber(const std::string& piece, int32_t* value) {
  // from_chars stops at the first character that is no digit, so the end pointer is compared as
  // well: "27" passes, while "27a", "" and a number beyond int32_t fail. After "27a" the value has
  // already been written, so callers may use it only when the answer is true.
  const char* end = piece.data() + piece.size();
  auto result = std::from_chars(piece.data(), end, *value);
  return !piece.empty() && result.ec == std::errc() && result.ptr == end;
}

}  // namespace

// Pointers to members let one static table serve any popup instance; they are resolved with
// this->*. The order matters, because the button handlers use the indices 0 to 3 and
// showDonationPop takes row 3 for the bundle. A row with a picture needs its name and price
// members too, since fillDecoration dereferences all three.
const TKDonations::DonationRow TKDonations::kDonationRows[4] = {
    {"0", &TKDonations::firstDonate_, &TKDonations::floor_fountain_, &TKDonations::floorFountain_,
     &TKDonations::floorPrice_},
    {"1", &TKDonations::secondDonate_, &TKDonations::happy_duck_family_, &TKDonations::happyDuckFamily_,
     &TKDonations::duckPrice_},
    {"2", &TKDonations::thirdDonate_, &TKDonations::marble_fountain_, &TKDonations::marbleFountain_,
     &TKDonations::marblePrice_},
    {"3", &TKDonations::bundleButton_, nullptr, nullptr, nullptr},
};

TKDonations* TKDonations::create() { return engine::createAutoreleased<TKDonations>(); }

TKDonations::TKDonations() : TKLayoutPopUp(kTouchPriority) {}

bool TKDonations::init() { return TKBasePopUp::init(); }

TKDonations::~TKDonations() {}

TKDonations* TKDonations::getInstance() {
  TKDonations* popUp = KWReadLayoutView<TKDonations>(kLayoutFile);
  if (!popUp) return nullptr;
  popUp->setTouchEnabled(true);
  // The menu gets the same priority that the constructor passes to the base class.
  if (popUp->buttonsMenu_) popUp->buttonsMenu_->setHandlerPriority(kTouchPriority);
  popUp->setTag(kPopUpTagDonations);
  TKUtil::exactFitResolution(popUp);
  return popUp;
}

// ---- filling ----

TKVGInAppItem* TKDonations::charityItem(const char* itemKey) {
  KWMap* items = VGGameConfig::sharedInstance()->getCharityItems();
  // The cast also turns an entry of another type into null, so callers need only one test for a
  // missing or unusable item.
  return items ? dynamic_cast<TKVGInAppItem*>(items->getValueForKey(itemKey)) : nullptr;
}

// Asks the partner first, and only when it is integrated; an empty answer falls through to the
// default price. A null item gives an empty text, which lets fillTexts format the bundle caption
// without a check of its own.
std::string TKDonations::priceText(TKVGInAppItem* item) {
  if (!item) return std::string();
  std::string price;
  if (VGGameConfig::sharedInstance()->isTesseraIntegrated())
    price = TesseraX::sharedInstance()->getLocalizedPriceForProductId(item->getBundleIdentifier());
  if (!price.empty()) return price;
  std::ostringstream out;
  out << item->getDefaultPrice();
  return "$" + out.str();
}

void TKDonations::showDonationPop() {
  // Tested before anything is written: with one picture missing, the texts, prices and button
  // states all stay as the layout gave them.
  if (!floor_fountain_ || !happy_duck_family_ || !marble_fountain_) {
    KWLog::log("\n LOG: TKDonations:: the layout lacks a decoration picture; shown as laid out");
    return;
  }
  for (const DonationRow& row : kDonationRows) {
    TKVGInAppItem* item = charityItem(row.itemKey);
    // An item without a bundle identifier counts as missing, because that identifier is what
    // donate passes to the overlay.
    bool shown = item != nullptr && !item->getBundleIdentifier().empty();
    if (!shown) KWLog::log("\n LOG: TKDonations:: no charity item %s", row.itemKey);
    // The bundle has no picture and is shown on the strength of its item alone. For the other rows
    // the result of fillDecoration decides, so an unreadable reward key disables the button as
    // well.
    if (shown && row.picture) shown = fillDecoration(row, item);
    // A button whose row shows nothing would sell something the player cannot see.
    if (engine::MenuItem* button = (this->*row.button).get()) button->setEnabled(shown);
  }
  fillTexts(charityItem(kDonationRows[3].itemKey));
}

// Takes the decoration's number from the third part of the first rewarded key: "1_1_27" splits
// into "1", "1" and "27" and gives 27, while "1_1" has too few parts. All checks come before the
// first write, so a false answer leaves the row untouched.
bool TKDonations::fillDecoration(const DonationRow& row, TKVGInAppItem* item) {
  KWArray* rewarded = item->getRewardedItems();
  std::vector<std::string> pieces;
  // An empty reward list becomes an empty text, which split turns into no pieces, so it ends in
  // the same refusal as a malformed key.
  split(rewarded->count() > 0 ? rewarded->getStringValueAtIndex(0, "") : std::string(), '_', pieces);
  int32_t productId = 0;
  if (pieces.size() < 3 || !readNumber(pieces[2], &productId)) {
    KWLog::log("\n LOG: TKDonations:: charity item %s rewards no decoration key", row.itemKey);
    return false;
  }
  // The decorations are always those of the decoration category, whatever the key's store says.
  auto* category = dynamic_cast<VGCategory*>(VGObject::getObjectForKey(kDecorationCategory));
  // A missing category and a missing decoration both end as a null decoration and share the log
  // line below.
  KWMapI* decorations = category ? category->getItems() : nullptr;
  auto* decoration = decorations ? dynamic_cast<VGObject*>(decorations->getValueForKey(productId)) : nullptr;
  if (!decoration) {
    KWLog::log("\n LOG: TKDonations:: charity item %s names decoration %d, not in %s", row.itemKey, productId,
               kDecorationCategory);
    return false;
  }
  TKUtil::setSpriteTexture((this->*row.picture).get(),
                           VGLoadUtil::getResourcePath(decoration, decoration->getResourceCheckPath(1)));
  TKNodeText::setText((this->*row.name).get(), decoration->getName());
  TKNodeText::setText((this->*row.price).get(), priceText(item));
  return true;
}

void TKDonations::fillTexts(TKVGInAppItem* bundle) {
  TKNodeText::setLocalisedText(supportCharity_.get(), "CHARITY_WATER_SUPPORT_CHARITY_WATER_LABEL");
  TKNodeText::setLocalisedText(supportCharityDes1_.get(), "CHARITY_WATER_DESP");
  // The font size is set on the label directly, so the label has to be checked here.
  if (supportCharityDes1_)
    supportCharityDes1_->setFontSize(static_cast<float>(TKGameConstants::sharedGameConstants()->getCharityScreenFontSize()));
  TKNodeText::setLocalisedText(supportCharityDes2_.get(), " ");
  TKNodeText::setText(bundleButtontxt_.get(),
                      KWLocaleManager::formatText(TKUtil::localisedText("CHARITY_WATER_BUNDLE_BUTTON_LABEL"),
                                                  {priceText(bundle)}));
  TKNodeText::setLocalisedText(learnMore_.get(), "CHARITY_WATER_LEARN_BUTTON_LABEL");
  TKNodeText::setLocalisedText(bonus.get(), "CHARITY_WATER_BONUS");
  for (engine::LabelTTF* caption : {supportRecieve1_.get(), supportRecieve2_.get(), supportRecieve3_.get()})
    TKNodeText::setLocalisedText(caption, "CHARITY_WATER_DONATE_BUTTON_LABEL");
}

// Since start moves just past each separator, "a__b_" yields "a", "" and "b"; start then equals
// the size and the loop ends without a last empty piece. The list is not cleared first, so
// fillDecoration passes a fresh one to be sure that index 2 is the third part.
std::vector<std::string> TKDonations::split(const std::string& text, char separator, std::vector<std::string>& pieces) {
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find(separator, start);
    if (end == std::string::npos) {
      pieces.push_back(text.substr(start));
      break;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

// ---- donating ----

void TKDonations::firstDonationBtnPressed(engine::Ref*) { donate(kDonationRows[0]); }
void TKDonations::secondDonationBtnPressed(engine::Ref*) { donate(kDonationRows[1]); }
void TKDonations::thirdDonationBtnPressed(engine::Ref*) { donate(kDonationRows[2]); }
void TKDonations::bundleBtnPressed(engine::Ref*) { donate(kDonationRows[3]); }

void TKDonations::donate(const DonationRow& row) {
  // busy stays set from the purchase request until a failure or the end of the success delay, so a
  // second tap in that time buys nothing.
  if (busy) return;
  engine::MenuItem* button = (this->*row.button).get();
  // Respects the state showDonationPop gave the button. A layout without the button node does not
  // stop the purchase.
  if (button && !button->isEnabled()) return;
  TKVGInAppItem* item = charityItem(row.itemKey);
  if (!item || item->getBundleIdentifier().empty()) {
    KWLog::log("\n LOG: TKDonations:: no charity item %s to donate", row.itemKey);
    return;
  }
  // Both members are set before buyItem because its answer can arrive inside the call. Setting
  // busy afterwards would overwrite the reset made by enableButtons and block further donations.
  busy = true;
  productId = item->getBundleIdentifier();
  // A refusal answers at once.
  engine::RefPtr<TKDonations> self = engine::RefPtr<TKDonations>::retain(this);
  TKInAppOverlay::sharedInstance()->buyItem(std::string(productId), this);
}

// Switches the menu as a whole; buttons that showDonationPop disabled one by one are not touched
// here.
void TKDonations::enableButtons() {
  busy = false;
  if (buttonsMenu_) buttonsMenu_->setEnabled(true);
}

// The popup stays open after a failure, and with busy cleared the player can try again.
void TKDonations::inAppFailedForIdentifier() {
  setIsRemovable(true);
  enableButtons();
}

// Nothing happens at this stage; closing starts from inAppSuccessForIdentifier.
void TKDonations::inAppSuccessForIdentifierBeforeForcePost() {}

// The popup stays up for kCloseDelay, 2 seconds, before the callback closes it. busy is left set
// meanwhile, so no further purchase can start.
void TKDonations::inAppSuccessForIdentifier() {
  setIsRemovable(true);
  schedule(ENGINE_SCHEDULE_SEL(TKDonations::inAppSuccessForIdentifierCallback), kCloseDelay, 0, 0.0f);
}

void TKDonations::inAppSuccessForIdentifierCallback(float) {
  engine::RefPtr<TKDonations> self = engine::RefPtr<TKDonations>::retain(this);
  unschedule(ENGINE_SCHEDULE_SEL(TKDonations::inAppSuccessForIdentifierCallback));
  busy = false;
  // The donation popup goes, even when the learn-more page lies over it.
  TKLearnMoreLayer* page = learnMorePage.get();
  // Worked out before the removal below, which changes the stack. A count of 2 with the page still
  // on stage means that the stack holds just this popup and its page.
  const bool pageStacked = page && page->getParent() && popUps()->getStackedPopUpCount() == 2;
  popUps()->removeShownPopUp(this);
  TKThankYouDonate* thanks = TKThankYouDonate::getInstance();
  // By now the donation popup is gone, so without a thank-you popup the flow simply ends here.
  if (!thanks) return;
  thanks->showThankYouPop();
  // The thanks may lie over the page this popup opened, as the page lay over this popup.
  if (popUps()->canAdd() || pageStacked) popUps()->addAndShowPopUp(thanks);
}

// ---- the other buttons ----

void TKDonations::learnBtnPressed(engine::Ref*) {
  TKLearnMoreLayer* page = TKLearnMoreLayer::getInstance();
  if (!page) return;
  page->setTag(kPopUpTagHelp);
  // Remembered so that inAppSuccessForIdentifierCallback can recognise the page as this popup's
  // own and still show the thanks over it.
  learnMorePage = page;
  popUps()->addAndShowPopUp(page);
}

void TKDonations::closeBtnPressed(engine::Ref*) {
  engine::RefPtr<TKDonations> self = engine::RefPtr<TKDonations>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  closeDonationPopUp();
}

// Does not name this popup, unlike the success path, which has to pick it out from under a page.
void TKDonations::closeDonationPopUp() { popUps()->removeCurrentPopUp(); }

void TKDonations::removePopUp() {
  engine::RefPtr<TKDonations> self = engine::RefPtr<TKDonations>::retain(this);
  // A purchase that ends after the popup went must not reach it.
  if (TKInAppOverlay* overlay = TKInAppOverlay::existingInstance()) {
    // Detaches only if this popup is still the delegate, so a delegate set by someone else since
    // then stays in place.
    if (overlay->getDelegate() == this) overlay->setDelegateNil();
  }
  removeFromParentAndCleanup(true);
}

// ---- the layout ----

engine::SEL_MenuHandler TKDonations::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  // Answers only for selectors the layout aims at this popup. The names in the table must match
  // those in the document, colon included.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"firstDonate:", ENGINE_MENU_SEL(TKDonations::firstDonationBtnPressed)},
      {"secondDonate:", ENGINE_MENU_SEL(TKDonations::secondDonationBtnPressed)},
      {"thirdDonate:", ENGINE_MENU_SEL(TKDonations::thirdDonationBtnPressed)},
      {"bundleDonate:", ENGINE_MENU_SEL(TKDonations::bundleBtnPressed)},
      {"learnDonate:", ENGINE_MENU_SEL(TKDonations::learnBtnPressed)},
      {"closePopUpClicked:", ENGINE_MENU_SEL(TKDonations::closeBtnPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
